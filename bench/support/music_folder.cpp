/*
 * Fills a fresh temporary folder with small numbered files and empty subfolders, and deletes the
 * whole tree on destruction.
 */
#include "bench/support/music_folder.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace sorvane::bench {

MusicFolder::MusicFolder(int tracks, int covers, int albums)
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / "sorvane-bench-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so the pattern has to be writable and names the real
    // folder only after this call.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_path = pattern;
    for (int track = 1; track <= tracks; ++track)
        std::ofstream(m_path / ("Track " + std::to_string(track) + ".mp3")) << "music";
    // Numbering from 1 makes a count of 0 leave none.
    for (int cover = 1; cover <= covers; ++cover)
        std::ofstream(m_path / ("cover " + std::to_string(cover) + ".jpg")) << "picture";
    for (int album = 1; album <= albums; ++album)
        std::filesystem::create_directory(m_path / ("Album " + std::to_string(album)));
}

MusicFolder::~MusicFolder()
{
    std::filesystem::remove_all(m_path);
}

} // namespace sorvane::bench
