#pragma once

#include "listed_lengths.h"
#include "native_string.h"

#include <string>
#include <vector>

namespace sorvane {

// The playlist's bytes, built whole before any of them is written: one entry a line for each
// measured name before the run's stop that is not empty, in list order, each ended by CR LF.
// Bare entries are the names alone; full entries join the source folder and the name. Throws
// Error at a name that holds a line break, which would split its entry into two that name
// nothing.
std::string playlistText(const NativeString& sourceFolder, bool bareForm,
                         const std::vector<NativeString>& names, const ListedLengths& measured);

} // namespace sorvane
