#pragma once

#include "playlist/entry_encoder.h"
#include "playlist/listed_lengths.h"
#include "system/error.h"
#include "system/file_names.h"
#include "system/native_string.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace sorvane {

// The failure for a file or folder that cannot be listed since its name holds a line break.
Error lineBreakFailure(const NativeString& path);

// Large enough that writing a piece costs little beside making it.
inline constexpr std::size_t playlistPieceBytes = 64 * 1024;

// The playlist's bytes, handed to `write` in pieces of about playlistPieceBytes, so that the text
// of a million entries is never held whole: one entry a line for each measured name before the
// run's stop that is not empty, in list order, each ended by CR LF. Bare entries are the names
// alone; full entries join the source folder and the name; the encoder gives each its bytes.
// Throws the line break failure at a name that holds one, and Error at one the encoder cannot
// write; the pieces before it have been handed on by then.
void writePlaylistText(const NativeString& sourceFolder, bool bareForm,
                       const std::vector<NativeString>& names, const ListedLengths& measured,
                       const std::function<void(const std::string& piece)>& write,
                       const EntryEncoder& encoder = EntryEncoder());

} // namespace sorvane
