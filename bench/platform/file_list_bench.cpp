#include "file_list_box.h"
#include "listing.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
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

bool isCandidate(int folder, const dirent& entry, const std::string& pattern)
{
    const char* name = entry.d_name;
    if (name[0] == '.')
        return false;
    for (const char* c = name; *c; ++c) {
        if (static_cast<unsigned char>(*c) < 0x20 || *c == 0x7F)
            return false;
    }
    if (!sorvane::matchesPattern(name, pattern))
        return false;
    if (entry.d_type == DT_REG)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat status;
    return fstatat(folder, name, &status, 0) == 0 && S_ISREG(status.st_mode);
}

// The plain way: readdir, the same filter, std::sort in the same order.
std::vector<std::string> readCandidatesDirectly(const std::string& path, const std::string& pattern)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(path.c_str()), closedir);
    if (!folder)
        throw std::runtime_error("cannot open " + path);
    std::vector<std::string> names;
    while (const dirent* entry = readdir(folder.get())) {
        if (isCandidate(dirfd(folder.get()), *entry, pattern))
            names.emplace_back(entry->d_name);
    }
    std::sort(names.begin(), names.end(), sorvane::naturalLess);
    return names;
}

void fileListBoxReadsLargeFolder(benchmark::State& state)
{
    const std::string& path = largeFolder().path();
    const std::filesystem::path empty = path + "-empty";
    std::filesystem::create_directory(empty);
    sorvane::FileListBox box(empty.native());
    box.setPattern("*.mp3");
    for (auto _ : state) {
        box.setPath(path);
        benchmark::DoNotOptimize(box.ListCount());
        // Back on an empty folder, so that every round reads the large one afresh.
        box.setPath(empty.native());
    }
    std::filesystem::remove(empty);
    state.counters["files"] = entryCount / 2;
}

void baselineReadsLargeFolder(benchmark::State& state)
{
    const std::string& path = largeFolder().path();
    for (auto _ : state) {
        auto names = readCandidatesDirectly(path, "*.mp3");
        benchmark::DoNotOptimize(names.data());
    }
    state.counters["files"] = entryCount / 2;
}

BENCHMARK(baselineReadsLargeFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(fileListBoxReadsLargeFolder)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
