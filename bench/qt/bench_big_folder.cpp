// Opening a folder of 100,000 subfolders in a folder chooser, as the program does it: read on a
// worker thread while the window's thread waits in its nested event loop, then shown in the
// list and painted. Beside `find DIR -mindepth 1 -maxdepth 1 -type d | sort` over the same
// folder, in turns on tmpfs. A timer on the window's thread ticks throughout; the longest gap
// between its ticks is how long the window stopped answering.

#include "bench/qt/paint_watcher.h"
#include "bench/support/playlist_library.h"
#include "bench/support/shell_command.h"
#include "bench/support/side_by_side.h"
#include "runtime/dispatcher.h"
#include "runtime/event_volumes.h"
#include "runtime/folder_reads.h"
#include "runtime/threaded_tasks.h"
#include "runtime/user_events.h"
#include "system/volumes_linux.h"
#include "toolkit/qt/folder_list_view.h"
#include "toolkit/qt/qt_dir_list_box.h"
#include "toolkit/qt/qt_task_waiter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

using namespace sorvane;

namespace {

constexpr int folderCount = 100'000;

// A folder in memory holding 100,000 empty subfolders, removed when the program ends.
class BigFolder
{
public:
    BigFolder()
    {
        std::string pattern = "/dev/shm/sorvane-bench-XXXXXX";
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a folder under /dev/shm");
        m_parent = pattern;
        m_path = m_parent / "Big";
        std::filesystem::create_directory(m_path);
        for (int number = 0; number < folderCount; ++number) {
            const std::string name = m_path.native() + "/Album " + std::to_string(number);
            if (mkdir(name.c_str(), 0755) != 0)
                throw std::runtime_error("cannot create " + name);
        }
    }
    ~BigFolder() { std::filesystem::remove_all(m_parent); }
    BigFolder(const BigFolder&) = delete;
    BigFolder& operator=(const BigFolder&) = delete;

    // The folder that holds the big one alone.
    const std::filesystem::path& parent() const { return m_parent; }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_parent;
    std::filesystem::path m_path;
};

void findAndSort(const std::string& path)
{
    bench::runShellCommand("find '" + path + "' -mindepth 1 -maxdepth 1 -type d | sort >/dev/null");
}

// The longest time between two ticks of a timer on the window's thread.
class TickGaps
{
public:
    TickGaps()
    {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    }
    void start()
    {
        m_clock.start();
        m_timer.start();
    }
    void stop()
    {
        tick();
        m_timer.stop();
    }
    double longestMilliseconds() const { return static_cast<double>(m_longest) / 1e6; }

private:
    void tick()
    {
        m_longest = std::max(m_longest, m_clock.nsecsElapsed());
        m_clock.restart();
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

void openBigFolderBesideFindAndSort(benchmark::State& state)
{
    static const BigFolder folder;
    const LinuxVolumes system;
    EventVolumes volumes(system);
    bench::SilentMessageBox messageBox;
    Dispatcher dispatcher(messageBox);
    QtTaskWaiter waiter;
    ThreadedTasks tasks(waiter);
    UserEvents events(dispatcher, volumes, tasks);
    FolderReads reads(tasks);
    QWidget window;
    window.resize(366, 350);
    QtDirListBox box(volumes, reads, events, window, [] {});
    box.widget().setGeometry(8, 40, 337, 96);
    box.setPath(folder.parent().native());
    window.show();

    bench::SideBySide times;
    TickGaps gaps;
    for (auto _ : state) {
        times.measure(
            state,
            [&] {
                bench::PaintWatcher watcher;
                box.widget().viewport()->installEventFilter(&watcher);
                gaps.start();
                const double seconds = bench::secondsOf([&] {
                    box.setPath(folder.path().native());
                    while (!watcher.painted)
                        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                });
                gaps.stop();
                box.widget().viewport()->removeEventFilter(&watcher);
                if (box.widget().count() < folderCount)
                    throw std::logic_error("the folders were not all shown");
                return seconds;
            },
            [&] { return bench::secondsOf([&] { findAndSort(folder.path().native()); }); });
        // Back on the folder above, so that every round opens the big one afresh.
        box.setPath(folder.parent().native());
    }
    times.report(state, "sorvane", "find_sort");
    state.counters["longest_gap_ms"] = gaps.longestMilliseconds();
    state.counters["folders"] = folderCount;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication application(argc, argv);
    benchmark::RegisterBenchmark("OpenBigFolderBesideFindAndSort", openBigFolderBesideFindAndSort)
        ->UseManualTime()
        ->Iterations(9)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
