#pragma once

#include "playlist/playlist_request.h"
#include "system/message_box.h"

#include <filesystem>

namespace sorvane::bench {

// A source folder ("music") of small non-empty MP3 files, an empty folder ("empty") to read
// between rounds, and a target folder ("lists"), on tmpfs so that the figures show the program's
// own work rather than the disk's. Removed when it goes.
class PlaylistLibrary
{
public:
    explicit PlaylistLibrary(int fileCount);
    ~PlaylistLibrary();
    PlaylistLibrary(const PlaylistLibrary&) = delete;
    PlaylistLibrary& operator=(const PlaylistLibrary&) = delete;

    const std::filesystem::path& root() const { return m_root; }
    NativeString music() const { return (m_root / "music").native(); }
    NativeString empty() const { return (m_root / "empty").native(); }
    // Every file of the music folder into Playme.m3u in the lists folder.
    const PlaylistRequest& request() const { return m_request; }

private:
    std::filesystem::path m_root;
    PlaylistRequest m_request;
};

// Answers every message at once, as a benchmark needs.
class SilentMessageBox : public MessageBox
{
public:
    int show(const std::string&, int, const std::string&) override { return ResultOk; }
};

} // namespace sorvane::bench
