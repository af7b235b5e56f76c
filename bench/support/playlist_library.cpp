/*
 * Builds a folder tree in shared memory, so that disk speed stays out of the timings, with a
 * request naming each file in it. The request's folders are set first, because the file paths are
 * made from its source folder, and the names are moved in last. The destructor deletes the tree.
 */
#include "bench/support/playlist_library.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace sorvane::bench {

PlaylistLibrary::PlaylistLibrary(int fileCount)
{
    std::string pattern = "/dev/shm/sorvane-bench-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a folder under /dev/shm");
    m_root = pattern;
    for (const char* folder : {"music", "empty", "lists"})
        std::filesystem::create_directory(m_root / folder);
    m_request = {.SourceDrive = "/",
                 .SourceFolder = music(),
                 .FileNames = {},
                 .TargetDrive = "/",
                 .TargetFolder = (m_root / "lists").native(),
                 .PlaylistName = "Playme.m3u"};
    std::vector<NativeString> names;
    names.reserve(static_cast<std::size_t>(fileCount));
    char name[64];
    for (int i = 0; i < fileCount; ++i) {
        // Six padded digits keep name order the same as number order: 41 gives "000041 - Some
        // Artist - Some Title.mp3".
        std::snprintf(name, sizeof name, "%06d - Some Artist - Some Title.mp3", i);
        const std::string path = m_request.SourceFolder + "/" + name;
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (descriptor < 0 || ::write(descriptor, "ID3", 3) != 3 || ::close(descriptor) != 0)
            throw std::runtime_error("cannot write " + path);
        names.emplace_back(name);
    }
    m_request.FileNames = std::move(names);
}

PlaylistLibrary::~PlaylistLibrary()
{
    std::filesystem::remove_all(m_root);
}

} // namespace sorvane::bench
