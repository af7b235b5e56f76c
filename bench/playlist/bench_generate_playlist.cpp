#include "bench/support/playlist_library.h"
#include "bench/support/side_by_side.h"
#include "playlist/generate_playlist.h"
#include "playlist/playlist_run.h"
#include "system/message_box.h"
#include "tests/support/slow_file_system.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sorvane {
namespace {

const bench::PlaylistLibrary& library(int fileCount)
{
    static std::map<int, std::unique_ptr<bench::PlaylistLibrary>> libraries;
    auto& slot = libraries[fileCount];
    if (!slot)
        slot = std::make_unique<bench::PlaylistLibrary>(fileCount);
    return *slot;
}

// Only what no generator can avoid: the folder opened once, one fstatat per name on one
// thread, the lines gathered and one write of them.
void bareLimit(const PlaylistRequest& request)
{
    const std::string target = request.TargetFolder + "/Baseline.m3u";
    const int folder = ::open(request.SourceFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        throw std::runtime_error("cannot open the source folder");
    std::string content;
    for (const std::string& name : request.FileNames) {
        struct stat status;
        if (::fstatat(folder, name.c_str(), &status, 0) != 0)
            throw std::runtime_error("a source file is missing");
        if (status.st_size != 0)
            content.append(request.SourceFolder).append("/").append(name).append("\r\n");
    }
    ::close(folder);
    const int file = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0 ||
        ::write(file, content.data(), content.size()) != static_cast<ssize_t>(content.size()) ||
        ::close(file) != 0)
        throw std::runtime_error("cannot write the bare limit's file");
}

// GNU find making the generator's selection (regular files matching *.mp3 without regard to
// case, not empty) and writing the same lines.
void findSameSelection(const PlaylistRequest& request)
{
    const std::string target = request.TargetFolder + "/find.m3u";
    const char* arguments[] = {"find",      request.SourceFolder.c_str(),
                               "-maxdepth", "1",
                               "-type",     "f",
                               "-iname",    "*.mp3",
                               "!",         "-empty",
                               "-fprintf",  target.c_str(),
                               "%p\\r\\n",  nullptr};
    pid_t child = 0;
    if (::posix_spawnp(&child, "find", nullptr, nullptr, const_cast<char**>(arguments), environ) !=
        0)
        throw std::runtime_error("cannot start find");
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("find failed");
}

// The generator on one thread, the path whose leanness the bare limit bounds.
void generateOnOneThread(const PlaylistRequest& request)
{
    PlaylistRun run(request);
    run.readLengths(1);
    run.putInPlace();
}

void generateOnOneThreadBesideBareLimit(benchmark::State& state)
{
    const PlaylistRequest& request = library(static_cast<int>(state.range(0))).request();
    bench::SideBySide times;
    for (auto _ : state)
        times.measure(
            state, [&] { return bench::secondsOf([&] { generateOnOneThread(request); }); },
            [&] { return bench::secondsOf([&] { bareLimit(request); }); });
    times.report(state, "sorvane", "bare_limit");
}

// The whole Generate, its pool included, in turns with find over the same folder.
void timeBesideFind(benchmark::State& state, const PlaylistRequest& request)
{
    bench::SilentMessageBox messageBox;
    bench::SideBySide times;
    for (auto _ : state)
        times.measure(
            state, [&] { return bench::secondsOf([&] { GeneratePlaylist(request, messageBox); }); },
            [&] { return bench::secondsOf([&] { findSameSelection(request); }); });
    times.report(state, "sorvane", "find");
}

void generateBesideFind(benchmark::State& state)
{
    timeBesideFind(state, library(static_cast<int>(state.range(0))).request());
}

// The playlist beside its music, as most are kept: the run also reads that folder of every file
// for the temporary files of killed runs.
void generateIntoTheMusicFolderBesideFind(benchmark::State& state)
{
    PlaylistRequest request = library(static_cast<int>(state.range(0))).request();
    request.TargetFolder = request.SourceFolder;
    timeBesideFind(state, request);
}

// The source folder seen through a mount that answers each request after 2 ms and caches
// nothing, as a slow network share does; the playlist goes to tmpfs.
void generateOverASlowMountBesideFind(benchmark::State& state)
{
    const bench::PlaylistLibrary& files = library(static_cast<int>(state.range(0)));
    const std::filesystem::path mountPoint = files.root() / "slow";
    std::filesystem::create_directory(mountPoint);
    std::optional<test::SlowFileSystem> slow;
    try {
        slow.emplace(files.request().SourceFolder, mountPoint);
    } catch (const std::exception& failure) {
        state.SkipWithError(failure.what());
        return;
    }
    slow->setDelay(std::chrono::milliseconds(2));
    PlaylistRequest request = files.request();
    request.SourceFolder = mountPoint.native();
    timeBesideFind(state, request);
}

BENCHMARK(generateOnOneThreadBesideBareLimit)
    ->Arg(32'767)
    ->Arg(200'000)
    ->UseManualTime()
    ->Iterations(21)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(generateBesideFind)
    ->Arg(32'767)
    ->Arg(200'000)
    ->UseManualTime()
    ->Iterations(21)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(generateIntoTheMusicFolderBesideFind)
    ->Arg(200'000)
    ->UseManualTime()
    ->Iterations(21)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(generateOverASlowMountBesideFind)
    ->Arg(2'000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace sorvane

BENCHMARK_MAIN();
