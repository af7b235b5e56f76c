#include "playlist/generate_playlist.h"
#include "tests/support/child_process.h"
#include "tests/support/folder_access.h"
#include "tests/support/native.h"
#include "tests/support/recording_message_box.h"
#include "tests/support/table_row.h"
#include "tests/support/temporary_folder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace sorvane::test {
namespace {

using sorvane::test::PrintTo;

// The files a player opened, in its order.
using Names = std::vector<std::string>;

// A player run offline and without a display, as the unprivileged user nobody when the tests
// run as root (VLC refuses root), and the files it opened, read from its log.
struct Player
{
    const char* name;
    std::string (*command)(const std::string& playlist);
    Names (*opened)(const std::string& log);
    // Of a playlist of "a:b.mp3", "#1 Hit.mp3" and "plain.mp3" without "./" before any.
    Names openedWithoutThePrefix;
};

// One word for the shell, whatever the text holds.
std::string quoted(const std::string& text)
{
    std::string word = "'";
    for (const char character : text)
        word += character == '\'' ? std::string("'\\''") : std::string(1, character);
    return word + "'";
}

// The lines of a log that start with the marker, each without it.
std::vector<std::string> linesAfter(const std::string& log, const std::string& marker)
{
    std::vector<std::string> found;
    for (std::size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at)) {
        at += marker.size();
        found.push_back(log.substr(at, log.find('\n', at) - at));
    }
    return found;
}

std::string mpvCommand(const std::string& playlist)
{
    return "mpv --no-config --ao=null --ao-null-untimed --vo=null --ytdl=no --load-scripts=no "
           "--input-terminal=no '--term-playing-msg=sorvane-opened:${filename}' " +
           quoted(playlist);
}

// mpv tells a file's name once it plays.
Names mpvOpened(const std::string& log)
{
    return linesAfter(log, "sorvane-opened:");
}

std::string vlcCommand(const std::string& playlist)
{
    return "cvlc -vv --no-plugins-cache --aout=dummy --vout=dummy --no-interact "
           "--no-metadata-network-access --play-and-exit " +
           quoted(playlist);
}

std::string decodedUrlPart(const std::string& part)
{
    std::string text;
    for (std::size_t at = 0; at < part.size(); ++at) {
        if (part[at] == '%' && at + 2 < part.size()) {
            text += static_cast<char>(std::stoi(part.substr(at + 1, 2), nullptr, 16));
            at += 2;
        } else {
            text += part[at];
        }
    }
    return text;
}

// VLC logs each input it opened as a file address, the playlist's too: the last part of each
// other address, empty for a folder.
Names vlcOpened(const std::string& log)
{
    Names names;
    const std::string opened = "' successfully opened";
    for (const std::string& line : linesAfter(log, "main input debug: `file://")) {
        if (!line.ends_with(opened))
            continue;
        const std::string address = line.substr(0, line.size() - opened.size());
        const std::string name = decodedUrlPart(address.substr(address.rfind('/') + 1));
        if (!name.ends_with(".m3u"))
            names.push_back(name);
    }
    return names;
}

const Player players[] = {
    {"mpv", mpvCommand, mpvOpened, {"a:b.mp3", "plain.mp3"}},
    {"vlc", vlcCommand, vlcOpened, {"plain.mp3"}},
};

// A fraction of a second of silence: frames of MPEG-1 Layer III at 128 kbit/s and 44.1 kHz
// whose side information, and so their audio, is all zero; enough frames for the players to
// recognise the stream.
void writeSilentMp3(const std::filesystem::path& file)
{
    constexpr std::size_t frameBytes = 417;
    constexpr int frames = 16;
    std::string frame(frameBytes, '\0');
    frame.replace(0, 4, "\xFF\xFB\x90\x64");
    std::ofstream out(file, std::ios::binary);
    for (int at = 0; at < frames; ++at)
        out << frame;
}

class PlaylistPlayers : public testing::TestWithParam<Player>
{
protected:
    PlaylistPlayers()
    {
        openToEveryone(m_root.path());
        m_music = m_root.makeFolder("music");
        m_home = m_root.makeFolder("home");
        std::filesystem::permissions(m_home, std::filesystem::perms::all);
    }

    const std::filesystem::path& musicFolder() const { return m_music; }
    std::filesystem::path music(const std::string& name) const { return m_music / native(name); }

    void writeSongs(const std::vector<std::string>& names) const
    {
        for (const std::string& name : names)
            writeSilentMp3(music(name));
    }

    // The files the player opened from the playlist, with its log for a failure's message.
    Names play(const std::filesystem::path& playlist, std::string& log) const
    {
        const Player& player = GetParam();
        const std::string command =
            "timeout -k 5 60 " + player.command(playlist.string()) + " </dev/null 2>&1";
        log = runUnprivileged([&] {
            // A home of its own, and no display or session bus to reach.
            ::setenv("HOME", m_home.c_str(), 1);
            ::setenv("XDG_RUNTIME_DIR", m_home.c_str(), 1);
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
            FILE* output = ::popen(command.c_str(), "r");
            if (!output)
                throw std::runtime_error("cannot start " + command);
            std::string text;
            char chunk[4096];
            while (const std::size_t got = std::fread(chunk, 1, sizeof chunk, output))
                text.append(chunk, got);
            const int status = ::pclose(output);
            const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            if (code == 127)
                throw std::runtime_error(std::string(player.name) +
                                         " is not installed; ./dev test installs it");
            if (code == 124 || code == 137)
                throw std::runtime_error(std::string(player.name) + " did not end within 60 s");
            return text;
        });
        return player.opened(log);
    }

private:
    TemporaryFolder m_root;
    std::filesystem::path m_music;
    std::filesystem::path m_home;
};

// Names that players could take for something else are written so that each plays. ("#" is
// left out: VLC reads it as the start of an address's fragment wherever it stands.)
TEST_P(PlaylistPlayers, playEveryEntryOfAGeneratedPlaylist)
{
    const std::vector<std::string> songs = {"a:b.mp3", "Act 1: Overture.mp3", "-x.mp3", "~y.mp3",
                                            "plain.mp3"};
    writeSongs(songs);
    PlaylistRequest request{.SourceDrive = native("/"),
                            .SourceFolder = musicFolder().native(),
                            .FileNames = natives(songs),
                            .TargetDrive = native("/"),
                            .TargetFolder = musicFolder().native(),
                            .PlaylistName = native("Playme.m3u")};
    RecordingMessageBox messageBox;
    GeneratePlaylist(request, messageBox);

    std::string log;
    EXPECT_EQ(play(music("Playme.m3u"), log), songs) << log;
}

// Without "./" VLC takes a name with a colon for an address, and every player a name starting
// with "#" for a comment; mpv opens the colon's as a file.
TEST_P(PlaylistPlayers, missBareNamesWrittenWithoutThePrefix)
{
    writeSongs({"a:b.mp3", "#1 Hit.mp3", "plain.mp3"});
    std::ofstream(music("unmarked.m3u"), std::ios::binary)
        << "a:b.mp3\r\n#1 Hit.mp3\r\nplain.mp3\r\n";

    std::string log;
    EXPECT_EQ(play(music("unmarked.m3u"), log), GetParam().openedWithoutThePrefix) << log;
}

INSTANTIATE_TEST_SUITE_P(Players, PlaylistPlayers, testing::ValuesIn(players), nameOfRow);

} // namespace
} // namespace sorvane::test
