#include "bench/support/shell_command.h"
#include "bench/support/side_by_side.h"
#include "runtime/file_list_box.h"
#include "runtime/folder_reads.h"
#include "system/task_runner.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int entryCount = 200000;

// A folder in memory holding 200,000 files, every second one an MP3, created in random order
// with names of mixed case, and removed when the program ends.
class LargeFolder
{
public:
    LargeFolder()
    {
        std::string pattern = "/dev/shm/sorvane-bench-XXXXXX";
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a folder under /dev/shm");
        m_path = pattern;
        std::vector<int> order(entryCount);
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
        for (const int number : order) {
            const char* extension = number % 2 ? (number % 3 ? ".mp3" : ".MP3") : ".jpg";
            const std::string name = m_path + "/Artist " + std::to_string(number % 97) +
                                     " - Track " + std::to_string(number) + extension;
            const int file = open(name.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
            if (file < 0)
                throw std::runtime_error("cannot create " + name);
            close(file);
        }
    }
    ~LargeFolder() { std::filesystem::remove_all(m_path); }
    LargeFolder(const LargeFolder&) = delete;
    LargeFolder& operator=(const LargeFolder&) = delete;

    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

const LargeFolder& largeFolder()
{
    static const LargeFolder folder;
    return folder;
}

// What a shell user would type for the same list: the folder's files, sorted without regard to
// case. It reads no pattern and sorts all 200,000 names.
void findAndSort(const std::string& path)
{
    sorvane::bench::runShellCommand("find '" + path +
                                    "' -maxdepth 1 -type f | LC_ALL=C sort -f >/dev/null");
}

// The file list opening the large folder, in turns with find | sort over the same folder.
void fileListBoxBesideFindAndSort(benchmark::State& state)
{
    const std::string& path = largeFolder().path();
    const std::filesystem::path empty = path + "-empty";
    std::filesystem::create_directory(empty);
    sorvane::DirectTasks tasks;
    sorvane::FolderReads reads(tasks);
    sorvane::FileListBox box(empty.native(), reads);
    box.setPattern("*.mp3");
    sorvane::bench::SideBySide times;
    for (auto _ : state) {
        times.measure(
            state,
            [&] {
                return sorvane::bench::secondsOf([&] {
                    box.setPath(path);
                    benchmark::DoNotOptimize(box.ListCount());
                });
            },
            [&] { return sorvane::bench::secondsOf([&] { findAndSort(path); }); });
        // Back on an empty folder, so that every round reads the large one afresh.
        box.setPath(empty.native());
    }
    std::filesystem::remove(empty);
    times.report(state, "sorvane", "find_sort");
    state.counters["files"] = entryCount / 2;
}

BENCHMARK(fileListBoxBesideFindAndSort)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
