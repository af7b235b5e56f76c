#pragma once

#include <filesystem>

namespace sorvane::bench {

// A working folder as a user might start in, in the temporary folder: "Track 1.mp3" and on,
// "cover 1.jpg" and on, and subfolders "Album 1" and on. Removed when it goes.
class MusicFolder
{
public:
    MusicFolder(int tracks, int covers, int albums);
    ~MusicFolder();
    MusicFolder(const MusicFolder&) = delete;
    MusicFolder& operator=(const MusicFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace sorvane::bench
