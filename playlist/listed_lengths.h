#pragma once

#include "system/file_services.h"
#include "system/native_string.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <system_error>
#include <vector>

namespace sorvane {

class TaskProgress;

// What measuring one listed name found.
struct ListedLength
{
    std::int64_t bytes = 0;
    std::error_code error;   // why it could not be measured
    bool isPlaylist = false; // the file the playlist is to replace

    bool stopsTheRun() const { return error || isPlaylist; }
};

struct ListedLengths
{
    // One for each name, in list order: whether its file holds any bytes. A byte a name, since a
    // folder may list a million; only the names before the stop are sure to have been measured.
    std::vector<std::uint8_t> holdsBytes;
    // The first name, in list order, that stops the run, or the count of names. Every name
    // before it has been measured; those after it may not have been.
    std::size_t stop = 0;
    // What measuring the name at the stop found, where there is one.
    ListedLength atStop;
};

// Threads enough to keep storage that answers slowly busy; more only queue at its door.
inline constexpr unsigned lengthReadingThreads = 8;

// Measures the listed names in the folder. Up to the given count of threads share the work where
// the list is long enough for that to pay; the outcome is the same however many do.
// Given a task's progress, each name measured is a step of it, and the user's cancel stops the
// measuring with TaskCancelled.
ListedLengths measureListedNames(const MeasuredFolder& folder,
                                 const std::vector<NativeString>& names,
                                 const std::optional<FileIdentity>& playlist, unsigned threads,
                                 TaskProgress* progress = nullptr);

} // namespace sorvane
