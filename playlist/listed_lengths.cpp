#include "playlist/listed_lengths.h"

#include "system/task_progress.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>

namespace sorvane {

namespace {

// Each thread claims this many names at a time: few enough to share out a short list over
// storage that waits on each request, many enough that claiming costs nothing on fast storage.
constexpr std::size_t namesPerClaim = 64;

class Measuring
{
public:
    Measuring(const MeasuredFolder& folder, const std::vector<NativeString>& names,
              const std::optional<FileIdentity>& playlist, ListedLengths& outcome,
              TaskProgress* progress)
        : m_folder(folder), m_names(names), m_playlist(playlist), m_outcome(outcome),
          m_progress(progress), m_stop(names.size())
    {}

    // Measures from the first name up to the end, the first that stops the run, or the user's
    // cancel. Each name measured counts at once, in the lane of the thread that measured it.
    void measure(std::size_t begin, std::size_t end, std::size_t lane)
    {
        for (std::size_t at = begin; at < end; ++at) {
            if (m_progress && m_progress->cancelled()) {
                m_cancelled.store(true, std::memory_order_relaxed);
                return;
            }
            const FileLength length = m_folder.lengthOf(m_names[at]);
            const ListedLength listed{.bytes = length.bytes,
                                      .error = length.error,
                                      .isPlaylist = !length.error && m_playlist &&
                                                    length.identity == *m_playlist};
            m_outcome.holdsBytes[at] = listed.bytes != 0;
            if (m_progress)
                m_progress->advanceInLane(lane);
            if (listed.stopsTheRun()) {
                lowerStop(at, listed);
                return;
            }
        }
    }

    // Claims names until none are left or every one left lies past a known stop. Claims go
    // out in list order, so every name before the final stop is measured.
    void work(std::size_t lane)
    {
        for (;;) {
            const std::size_t begin =
                m_nextClaim.fetch_add(namesPerClaim, std::memory_order_relaxed);
            if (begin >= m_names.size() || begin > m_stop.load(std::memory_order_relaxed) ||
                m_cancelled.load(std::memory_order_relaxed))
                return;
            measure(begin, std::min(begin + namesPerClaim, m_names.size()), lane);
        }
    }

    std::size_t stop() const { return m_stop.load(); }
    const ListedLength& atStop() const { return m_atStop; }

private:
    // Stops are rare, so a lock keeps the first one's finding with its index.
    void lowerStop(std::size_t at, const ListedLength& listed)
    {
        const std::lock_guard lock(m_stopping);
        if (at < m_stop.load(std::memory_order_relaxed)) {
            m_atStop = listed;
            m_stop.store(at, std::memory_order_relaxed);
        }
    }

    const MeasuredFolder& m_folder;
    const std::vector<NativeString>& m_names;
    const std::optional<FileIdentity>& m_playlist;
    ListedLengths& m_outcome;
    TaskProgress* m_progress;
    std::atomic<bool> m_cancelled{false};
    std::atomic<std::size_t> m_nextClaim{0};
    std::atomic<std::size_t> m_stop;
    std::mutex m_stopping;
    ListedLength m_atStop;
};

} // namespace

ListedLengths measureListedNames(const MeasuredFolder& folder,
                                 const std::vector<NativeString>& names,
                                 const std::optional<FileIdentity>& playlist, unsigned threads,
                                 TaskProgress* progress)
{
    ListedLengths outcome;
    outcome.holdsBytes.resize(names.size());
    Measuring measuring(folder, names, playlist, outcome, progress);
    const std::size_t claims = (names.size() + namesPerClaim - 1) / namesPerClaim;
    const std::size_t workers = std::min<std::size_t>(threads, claims);
    if (workers <= 1) {
        measuring.work(0);
    } else {
        // The calling thread is one of the workers.
        std::vector<std::jthread> pool;
        pool.reserve(workers - 1);
        try {
            for (std::size_t lane = 1; lane < workers; ++lane)
                pool.emplace_back([&measuring, lane] { measuring.work(lane); });
        } catch (const std::system_error&) {
            // The system has no more threads to give: the ones started share the work.
        }
        measuring.work(0);
    }
    if (progress)
        progress->checkCancelled();
    outcome.stop = measuring.stop();
    outcome.atStop = measuring.atStop();
    return outcome;
}

} // namespace sorvane
