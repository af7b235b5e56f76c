// held_drive MOUNT_POINT COMMAND [ARGUMENT...]
//
// Runs the command beside a drive that does not answer, for the Windows tests under Wine, which
// cannot mount one themselves: mounts the slow file system over the mount point (an empty
// folder, a drive of the Wine session), holds every request for the drive's own facts while the
// command runs, and lets them go as it ends. As soon as a request is held, the file
// MOUNT_POINT.holding appears beside the mount point, so that the command can tell the drive was
// asked. Exits with the command's exit code, or 77 when no FUSE mount can be made here.
#include "tests/support/slow_file_system.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdlib.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace sorvane::test;

namespace {

constexpr int cannotMount = 77;

int run(char** command)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::execvp(command[0], command);
        std::perror(command[0]);
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: held_drive MOUNT_POINT COMMAND [ARGUMENT...]\n");
        return 2;
    }
    const std::filesystem::path mountPoint = argv[1];
    std::filesystem::path marker = mountPoint;
    marker += ".holding";
    std::filesystem::remove(marker);
    // What the drive holds: nothing, in a folder of its own.
    std::string sourceName =
        (std::filesystem::temp_directory_path() / "held-drive-XXXXXX").native();
    if (!::mkdtemp(sourceName.data())) {
        std::perror("held_drive: mkdtemp");
        return 1;
    }
    const std::filesystem::path source = sourceName;
    std::optional<SlowFileSystem> drive;
    try {
        drive.emplace(source, mountPoint);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "held_drive: %s\n", failure.what());
        std::filesystem::remove(source);
        return SlowFileSystem::required() ? 1 : cannotMount;
    }
    drive->holdDriveFacts();
    std::atomic<bool> ended = false;
    std::thread watch([&] {
        while (!ended) {
            if (drive->waitUntilHolding(std::chrono::seconds(1))) {
                std::ofstream(marker) << "held\n";
                return;
            }
        }
    });
    const int exitCode = run(argv + 2);
    ended = true;
    watch.join();
    std::filesystem::remove(marker);
    drive.reset();
    std::filesystem::remove(source);
    return exitCode;
}
