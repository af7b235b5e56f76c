// Folder reads and Generate as the program runs them, on a worker thread while the window's
// thread waits in its nested event loop, beside the same work run in place (DirectTasks), in
// turns on tmpfs: the ratio is what the hand-over costs. And the measuring of the listed files
// with its progress reports beside the same measuring without them.

#include "file_list_box.h"
#include "generate_playlist.h"
#include "message_box.h"
#include "playlist_request.h"
#include "playlist_run.h"
#include "qt_task_waiter.h"
#include "side_by_side.h"
#include "task_progress.h"
#include "task_runner.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

using namespace sorvane;

namespace {

constexpr int fileCount = 32'767;

class SilentMessageBox : public MessageBox
{
public:
    int show(const std::string&, int, const std::string&) override { return ResultOk; }
};

// A folder of small MP3 files, an empty folder to read between rounds, and a folder for the
// playlists, under /dev/shm; removed when the program ends.
class Library
{
public:
    Library()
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
        char name[64];
        for (int i = 0; i < fileCount; ++i) {
            std::snprintf(name, sizeof name, "%06d - Some Artist - Some Title.mp3", i);
            const std::string path = music() + "/" + name;
            const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (descriptor < 0 || ::write(descriptor, "ID3", 3) != 3 || ::close(descriptor) != 0)
                throw std::runtime_error("cannot write " + path);
            m_request.FileNames.emplace_back(name);
        }
    }
    ~Library() { std::filesystem::remove_all(m_root); }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    NativeString music() const { return (m_root / "music").native(); }
    NativeString empty() const { return (m_root / "empty").native(); }
    const PlaylistRequest& request() const { return m_request; }

private:
    std::filesystem::path m_root;
    PlaylistRequest m_request;
};

const Library& library()
{
    static const Library files;
    return files;
}

// The threaded runner with the toolkit's own waiter, as the program has it.
struct WindowTasks
{
    QtTaskWaiter waiter;
    ThreadedTasks threaded{waiter};
};

void folderReadBesideDirect(benchmark::State& state)
{
    const Library& files = library();
    WindowTasks window;
    DirectTasks direct;
    FileListBox threadedList(files.empty(), "*.mp3", window.threaded);
    FileListBox directList(files.empty(), "*.mp3", direct);
    bench::SideBySide times;
    for (auto _ : state) {
        times.measure(
            state, [&] { return bench::secondsOf([&] { threadedList.setPath(files.music()); }); },
            [&] { return bench::secondsOf([&] { directList.setPath(files.music()); }); });
        // Back on the empty folder, so that every round reads the large one afresh.
        threadedList.setPath(files.empty());
        directList.setPath(files.empty());
    }
    times.report(state, "threaded", "direct");
    state.counters["files"] = fileCount;
}

void generateBesideDirect(benchmark::State& state)
{
    const PlaylistRequest& request = library().request();
    WindowTasks window;
    DirectTasks direct;
    SilentMessageBox messageBox;
    bench::SideBySide times;
    for (auto _ : state)
        times.measure(
            state,
            [&] {
                return bench::secondsOf(
                    [&] { GeneratePlaylist(request, messageBox, window.threaded); });
            },
            [&] {
                return bench::secondsOf([&] { GeneratePlaylist(request, messageBox, direct); });
            });
    times.report(state, "threaded", "direct");
    state.counters["files"] = fileCount;
}

// The threads that measure share one count of the files measured.
void measuringWithProgressBesideWithout(benchmark::State& state)
{
    const PlaylistRequest& request = library().request();
    bench::SideBySide times;
    for (auto _ : state)
        times.measure(
            state,
            [&] {
                return bench::secondsOf([&] {
                    PlaylistRun run(request);
                    TaskProgress progress;
                    run.readLengths(lengthReadingThreads, &progress);
                });
            },
            [&] {
                return bench::secondsOf([&] {
                    PlaylistRun run(request);
                    run.readLengths(lengthReadingThreads, nullptr);
                });
            });
    times.report(state, "progress", "none");
    state.counters["files"] = fileCount;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication application(argc, argv);
    benchmark::RegisterBenchmark("FolderReadBesideDirect", folderReadBesideDirect)
        ->UseManualTime()
        ->Iterations(61)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("GenerateBesideDirect", generateBesideDirect)
        ->UseManualTime()
        ->Iterations(61)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MeasuringWithProgressBesideWithout",
                                 measuringWithProgressBesideWithout)
        ->UseManualTime()
        ->Iterations(61)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
