// Opening Main until its first paint, beside an empty window of the same size opened the same
// way, beside a window of the same Qt widgets put together by hand, and beside the reading of
// the drives and the working folder that Main does as it opens.

#include "bench/qt/paint_watcher.h"
#include "bench/support/music_folder.h"
#include "system/listing.h"
#include "system/volumes_linux.h"
#include "toolkit/qt/qt_toolkit.h"
#include "toolkit/qt/qt_window.h"
#include "ui/main_form.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>

using namespace sorvane;

namespace {

// The window's show, then its events until it has been painted once, children included.
template <typename Show> void showUntilPainted(QWidget& window, Show show)
{
    bench::PaintWatcher watcher;
    window.installEventFilter(&watcher);
    show();
    while (!watcher.painted)
        QCoreApplication::processEvents();
    window.removeEventFilter(&watcher);
}

void openEmptyWindow(benchmark::State& state)
{
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        window->setFixedSize(366, 350);
        showUntilPainted(*window, [&] { window->show(); });
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

// Main's widgets without anything of the program: frames, drop-downs, lists, buttons, a text
// box and a label, placed by hand.
void openSameWidgetsByHand(benchmark::State& state)
{
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        window->setFixedSize(366, 350);
        for (int side = 0; side < 2; ++side) {
            auto* frame = new QGroupBox(QStringLiteral("MP3 Directory"), window.get());
            frame->setGeometry(8, 8 + side * 152, 353, 145);
            auto* drives = new QComboBox(frame);
            drives->addItem(QStringLiteral("/"));
            drives->setGeometry(8, 16, 337, 21);
            auto* folders = new QListWidget(frame);
            for (int album = 1; album <= 12; ++album)
                folders->addItem(QStringLiteral("Album %1").arg(album));
            folders->setGeometry(8, 40, 337, 96);
        }
        for (int button = 0; button < 3; ++button)
            (new QPushButton(QStringLiteral("Generate"), window.get()))
                ->setGeometry(144 + button * 72, 320, 65, 25);
        (new QLineEdit(QStringLiteral("Playme.m3u"), window.get()))->setGeometry(8, 328, 129, 19);
        (new QLabel(QStringLiteral("Playlist Filename:"), window.get()))->move(8, 312);
        showUntilPainted(*window, [&] { window->show(); });
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

void openMain(benchmark::State& state, QtToolkit& toolkit)
{
    for (auto _ : state) {
        auto main = std::make_unique<Main>(toolkit);
        QWidget& window = dynamic_cast<QtWindow&>(main->window()).widget();
        showUntilPainted(window, [&] { main->show(); });
        state.PauseTiming();
        main.reset();
        state.ResumeTiming();
    }
}

// What Main reads of the working folder once shown: the subfolders for each folder chooser and
// the MP3 files for the file list.
void readWorkingFolder(benchmark::State& state)
{
    const NativeString folder = std::filesystem::current_path().native();
    for (auto _ : state) {
        benchmark::DoNotOptimize(listSubfolders(folder));
        benchmark::DoNotOptimize(listSubfolders(folder));
        benchmark::DoNotOptimize(listCandidateFiles(folder, "*.mp3"));
    }
}

// Main reads the drives once as it loads.
void listDrives(benchmark::State& state)
{
    const LinuxVolumes volumes;
    for (auto _ : state)
        benchmark::DoNotOptimize(volumes.list());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    const sorvane::bench::MusicFolder folder(60, 10, 12);
    std::filesystem::current_path(folder.path());
    // Made in the music folder: its drives take the working folder as they are made, as the
    // program's do when it starts there.
    QtToolkit toolkit(argc, argv);

    benchmark::RegisterBenchmark("OpenEmptyWindow", openEmptyWindow)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("OpenSameWidgetsByHand", openSameWidgetsByHand)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("OpenMain", [&toolkit](benchmark::State& state) {
        openMain(state, toolkit);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ReadWorkingFolder", readWorkingFolder)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ListDrives", listDrives)->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::current_path(folder.path().parent_path());
    return 0;
}
