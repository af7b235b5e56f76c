// The memory of the real window over a folder of a million MP3 files, a tenth of them not empty,
// on tmpfs: the resident size once Main has read its working folder, the peak while Generate
// writes the playlist into that folder, and the size once Generate has ended, each beside the
// same window over an empty folder. Every figure comes from a program of its own (this one,
// started again), so that no run inherits another's heap; the medians of a few are reported.

#include "bench/support/playlist_library.h"
#include "system/volumes_linux.h"
#include "toolkit/qt/qt_toolkit.h"
#include "toolkit/qt/qt_window.h"
#include "ui/main_form.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace sorvane;

namespace {

constexpr int fileCount = 1'000'000;
constexpr int rounds = 3;
constexpr double mebibyte = 1024.0 * 1024.0;

// A field of /proc/self/status, in bytes.
double statusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(field + ":"))
            return std::stod(line.substr(field.size() + 1)) * 1024;
    throw std::runtime_error("no " + field + " in /proc/self/status");
}

// From here on VmHWM is the peak since now.
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct Figures
{
    double afterRead = 0;
    double generatePeak = 0;
    double afterGenerate = 0;
};

// The child: Main over the working folder, as the program opens it, then Generate as the button
// is pressed. Writes the three figures to standard output.
int measureMain(int argc, char** argv, bool generate)
{
    QApplication application(argc, argv);
    const LinuxVolumes volumes;
    bench::SilentMessageBox messageBox;
    QtToolkit toolkit(volumes, messageBox);
    Figures figures;
    {
        Main main(toolkit);
        main.show();
        QCoreApplication::processEvents();
        figures.afterRead = statusBytes("VmRSS");
        if (generate) {
            QWidget& window = dynamic_cast<QtWindow&>(main.window()).widget();
            auto* button = window.findChild<QPushButton*>(QStringLiteral("Command2"));
            if (!button)
                throw std::runtime_error("Main has no Command2");
            resetPeak();
            button->click();
            QCoreApplication::processEvents();
            figures.generatePeak = statusBytes("VmHWM");
            figures.afterGenerate = statusBytes("VmRSS");
        }
        std::printf("%.0f %.0f %.0f\n", figures.afterRead, figures.generatePeak,
                    figures.afterGenerate);
        std::fflush(stdout);
    }
    return 0;
}

// This program again, in the folder, measuring as measureMain does.
Figures measureInChild(const std::filesystem::path& folder, bool generate)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        throw std::runtime_error("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    const char* arguments[] = {"bench_playlist_memory", generate ? "--generate" : "--open",
                               nullptr};
    pid_t child = 0;
    const int started = ::posix_spawn(&child, "/proc/self/exe", &actions, nullptr,
                                      const_cast<char**>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (started != 0) {
        ::close(pipe[0]);
        throw std::runtime_error("cannot start the measuring program");
    }
    std::string output;
    char buffer[256];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(got));
    ::close(pipe[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the measuring program failed");
    Figures figures;
    if (std::sscanf(output.c_str(), "%lf %lf %lf", &figures.afterRead, &figures.generatePeak,
                    &figures.afterGenerate) != 3)
        throw std::runtime_error("the measuring program told nothing");
    return figures;
}

// The million names, as t0000001.mp3 and on; every tenth file holds a few bytes.
std::filesystem::path makeMillionFiles(const std::filesystem::path& root)
{
    const std::filesystem::path music = root / "million";
    std::filesystem::create_directory(music);
    const int folder = ::open(music.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    char name[32];
    for (int i = 1; i <= fileCount; ++i) {
        std::snprintf(name, sizeof name, "t%07d.mp3", i);
        const int file = ::openat(folder, name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (file < 0 || (i % 10 == 0 && ::write(file, "ID3", 3) != 3) || ::close(file) != 0)
            throw std::runtime_error(std::string("cannot write ") + name);
    }
    ::close(folder);
    return music;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void memoryAtAMillionFiles(benchmark::State& state)
{
    const bench::PlaylistLibrary scratch(0);
    const std::filesystem::path million = makeMillionFiles(scratch.root());
    std::vector<double> empty, afterRead, peak, after;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            // In turns, so that both meet the same machine.
            empty.push_back(measureInChild(scratch.empty(), false).afterRead);
            const Figures figures = measureInChild(million, true);
            afterRead.push_back(figures.afterRead);
            peak.push_back(figures.generatePeak);
            after.push_back(figures.afterGenerate);
            std::filesystem::remove(million / "Playme.m3u");
        }
    }
    const double read = median(afterRead);
    state.counters["empty_window_MiB"] = median(empty) / mebibyte;
    state.counters["after_read_MiB"] = read / mebibyte;
    state.counters["generate_peak_MiB"] = median(peak) / mebibyte;
    state.counters["after_generate_MiB"] = median(after) / mebibyte;
    state.counters["read_bytes_per_name"] = (read - median(empty)) / fileCount;
    state.counters["read_bytes_per_name_goal"] = 80;
    state.counters["peak_ratio"] = median(peak) / read;
    state.counters["peak_ratio_goal"] = 1.25;
    state.counters["after_ratio"] = median(after) / read;
    state.counters["after_ratio_goal"] = 1.05;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 &&
        (std::strcmp(argv[1], "--generate") == 0 || std::strcmp(argv[1], "--open") == 0))
        return measureMain(argc, argv, std::strcmp(argv[1], "--generate") == 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("MemoryAtAMillionFiles", memoryAtAMillionFiles)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
