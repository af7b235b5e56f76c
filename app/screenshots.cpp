// Renders the program's two windows into PNG files for the documentation:
//     sorvane_screenshots OUTPUT_FOLDER
// It opens Main as the program does, in a fresh working folder holding a few folders and MP3
// files, and About over it. Run it on the offscreen platform.

#include "runtime/window.h"
#include "toolkit/qt/qt_toolkit.h"
#include "toolkit/qt/window_picture.h"
#include "ui/about.h"
#include "ui/main_form.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

// A folder of the program's own under the system's temporary folder, removed with everything in
// it at the end.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        std::random_device random;
        // A name already taken is never used: create_directory makes only a new folder.
        for (int attempt = 0; attempt < 100; ++attempt) {
            m_path =
                fs::temp_directory_path() / ("sorvane-screenshots-" + std::to_string(random()));
            if (fs::create_directory(m_path))
                return;
        }
        throw std::runtime_error("Cannot make a folder in " + fs::temp_directory_path().string());
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// A music folder as a user might have one: a few folders and tracks.
fs::path makeMusicFolder(const fs::path& scratch)
{
    const fs::path music = scratch / "Music";
    for (const char* name : {"Albums", "Live", "Podcasts"})
        fs::create_directories(music / name);
    for (const char* name : {"01 Morning Light.mp3", "02 Harbour.mp3", "03 Long Road Home.mp3"}) {
        std::ofstream track(music / name, std::ios::binary);
        track << "ID3";
        if (!track)
            throw std::runtime_error("Cannot write " + (music / name).string());
    }
    return music;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sorvane_screenshots OUTPUT_FOLDER\n");
        return 2;
    }
    try {
        // Taken as it stands now, before the program moves into its working folder.
        const fs::path output = fs::absolute(argv[1]);
        const ScratchFolder scratch;
        fs::current_path(makeMusicFolder(scratch.path()));

        sorvane::QtToolkit toolkit(argc, argv);
        sorvane::Main main(toolkit);
        main.show();
        sorvane::saveWindowPicture(main.window(), output / "main-window.png");

        // Shown as the About button shows it, but without the modal loop, which would wait for
        // a person to close it.
        sorvane::About about(toolkit);
        about.window().show();
        sorvane::saveWindowPicture(about.window(), output / "about-window.png");
        about.Command1_Click();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "sorvane_screenshots: %s\n", failure.what());
        return 1;
    }
    return 0;
}
