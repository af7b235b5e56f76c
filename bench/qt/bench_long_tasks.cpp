// Folder reads and Generate as the program runs them, on a worker thread while the window's
// thread waits in its nested event loop, beside the same work run in place (DirectTasks), in
// turns on tmpfs: the ratio is what the hand-over costs. And the measuring of the listed files
// with its progress reports beside the same measuring without them.

#include "bench/support/playlist_library.h"
#include "bench/support/side_by_side.h"
#include "playlist/generate_playlist.h"
#include "playlist/playlist_request.h"
#include "playlist/playlist_run.h"
#include "runtime/file_list_box.h"
#include "runtime/folder_reads.h"
#include "system/message_box.h"
#include "system/task_progress.h"
#include "runtime/threaded_tasks.h"
#include "toolkit/qt/qt_task_waiter.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace sorvane;

namespace {

constexpr int fileCount = 32'767;

const bench::PlaylistLibrary& library()
{
    static const bench::PlaylistLibrary files(fileCount);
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
    const bench::PlaylistLibrary& files = library();
    WindowTasks window;
    DirectTasks direct;
    FolderReads threadedReads(window.threaded);
    FolderReads directReads(direct);
    FileListBox threadedList(files.empty(), "*.mp3", threadedReads);
    FileListBox directList(files.empty(), "*.mp3", directReads);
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
    bench::SilentMessageBox messageBox;
    bench::SideBySide times;
    for (auto _ : state)
        times.measure(
            state,
            [&] {
                return bench::secondsOf(
                    [&] { GeneratePlaylist(request, {}, messageBox, window.threaded); });
            },
            [&] {
                return bench::secondsOf([&] { GeneratePlaylist(request, {}, messageBox, direct); });
            });
    times.report(state, "threaded", "direct");
    state.counters["files"] = fileCount;
}

// The threads that measure each count the files they measure in a lane of their own.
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
