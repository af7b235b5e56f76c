#include "generate_playlist.h"
#include "message_box.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace sorvane {
namespace {

class SilentMessageBox : public MessageBox
{
public:
    int show(const std::string&, int, const std::string&) override { return ResultOk; }
};

// A source folder of small non-empty files and an empty target folder beside it, on tmpfs so
// that the figures show the program's own work rather than the disk's.
class Library
{
public:
    explicit Library(int fileCount)
    {
        std::string pattern = "/dev/shm/sorvane-bench-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a folder under /dev/shm");
        m_root = pattern;
        std::filesystem::create_directory(m_root / "music");
        std::filesystem::create_directory(m_root / "lists");
        m_request = {.SourceDrive = "/",
                     .SourceFolder = (m_root / "music").native(),
                     .FileNames = {},
                     .TargetDrive = "/",
                     .TargetFolder = (m_root / "lists").native(),
                     .PlaylistName = "Playme.m3u"};
        m_request.FileNames.reserve(static_cast<std::size_t>(fileCount));
        char name[64];
        for (int i = 0; i < fileCount; ++i) {
            std::snprintf(name, sizeof name, "%06d - Some Artist - Some Title.mp3", i);
            const std::string path = m_request.SourceFolder + "/" + name;
            const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (descriptor < 0 || ::write(descriptor, "ID3", 3) != 3 || ::close(descriptor) != 0)
                throw std::runtime_error("cannot write " + path);
            m_request.FileNames.emplace_back(name);
        }
    }
    ~Library() { std::filesystem::remove_all(m_root); }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    const PlaylistRequest& request() const { return m_request; }

private:
    std::filesystem::path m_root;
    PlaylistRequest m_request;
};

const Library& library(int fileCount)
{
    static std::map<int, std::unique_ptr<Library>> libraries;
    auto& slot = libraries[fileCount];
    if (!slot)
        slot = std::make_unique<Library>(fileCount);
    return *slot;
}

// Seconds per candidate file, shown as such beside the total.
void reportTimePerFile(benchmark::State& state)
{
    state.counters["per_file"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

void generatePlaylist(benchmark::State& state)
{
    const PlaylistRequest& request = library(static_cast<int>(state.range(0))).request();
    SilentMessageBox messageBox;
    for (auto _ : state)
        GeneratePlaylist(request, messageBox);
    reportTimePerFile(state);
}

// Only what no generator can avoid: one stat per name and one write of the same bytes.
void unavoidableWork(benchmark::State& state)
{
    const PlaylistRequest& request = library(static_cast<int>(state.range(0))).request();
    const std::string target = request.TargetFolder + "/Baseline.m3u";
    std::string content;
    std::string path;
    for (auto _ : state) {
        content.clear();
        for (const std::string& name : request.FileNames) {
            path.assign(request.SourceFolder).append("/").append(name);
            struct stat status;
            if (::stat(path.c_str(), &status) != 0)
                state.SkipWithError("a source file is missing");
            if (status.st_size != 0)
                content.append(path).append("\r\n");
        }
        const int descriptor = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (descriptor < 0 ||
            ::write(descriptor, content.data(), content.size()) !=
                static_cast<ssize_t>(content.size()) ||
            ::close(descriptor) != 0)
            state.SkipWithError("cannot write the baseline's file");
    }
    reportTimePerFile(state);
}

BENCHMARK(generatePlaylist)->Arg(1'000)->Arg(32'767)->Arg(200'000)->Unit(benchmark::kMillisecond);
BENCHMARK(unavoidableWork)->Arg(1'000)->Arg(32'767)->Arg(200'000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace sorvane

BENCHMARK_MAIN();
