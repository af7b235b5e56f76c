#pragma once

#include "playlist/listed_lengths.h"
#include "playlist/playlist_request.h"
#include "system/file_services.h"
#include "system/replacing_file.h"

#include <optional>
#include <string>

namespace sorvane {

// One Generate, step by step, so that its work on the file system can run off the window
// thread and the questions and messages on it. Destroying a run before putInPlace() gives it up
// and leaves everything as it was. Every failure throws Error.
class PlaylistRun
{
public:
    // Checks the typed name and opens the new playlist file, which nothing can see yet. The
    // request must outlive the run.
    explicit PlaylistRun(const PlaylistRequest& request);

    // Measures the listed files and writes the playlist's text to the new file. Fails at the first
    // listed name, in list order, that cannot be measured or is the very file the playlist would
    // replace. Given a task's progress, it counts the names measured of all, and a cancel stops it.
    void readLengths(unsigned threads = lengthReadingThreads, TaskProgress* progress = nullptr);

    // The question to ask before the playlist takes the place of a file that is not a playlist,
    // or an empty text when there is none to ask.
    std::string replacingQuestion() const;

    // Puts the playlist in its place. Given a task's progress, a cancel is taken until the new
    // file is on disk and the old one is about to be touched, and refused from then on.
    void putInPlace(TaskProgress* progress = nullptr);

private:
    PlaylistRun(const PlaylistRequest& request, const NativeString& name);

    [[noreturn]] void failAt(std::size_t index, const ListedLength& listed) const;

    const PlaylistRequest& m_request;
    NativeString m_target;
    bool m_bareForm = false;
    bool m_replacesAnotherKindOfFile = false;
    std::optional<FileIdentity> m_targetIdentity;
    std::optional<ReplacingFile> m_file; // opened once the request has passed its checks
};

} // namespace sorvane
