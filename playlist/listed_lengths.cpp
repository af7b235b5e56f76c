#include "playlist/listed_lengths.h"

#include "system/task_progress.h"

#include <algorithm>
#include <atomic>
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
    // cancel. The names measured count as progress once for the whole claim: threads that each
    // counted every name would fight over the count, which cost more than the measuring.
    void measure(std::size_t begin, std::size_t end)
    {
        std::size_t at = begin;
        for (; at < end; ++at) {
            if (m_progress && m_progress->cancelled()) {
                m_cancelled.store(true, std::memory_order_relaxed);
                break;
            }
            const FileLength length = m_folder.lengthOf(m_names[at]);
            ListedLength& listed = m_outcome.lengths[at];
            listed.bytes = length.bytes;
            listed.error = length.error;
            listed.isPlaylist = !length.error && m_playlist && length.identity == *m_playlist;
            if (listed.stopsTheRun()) {
                lowerStop(at);
                break;
            }
        }
        if (m_progress)
            m_progress->advance(at - begin);
    }

    // Claims names until none are left or every one left lies past a known stop. Claims go
    // out in list order, so every name before the final stop is measured.
    void work()
    {
        for (;;) {
            const std::size_t begin =
                m_nextClaim.fetch_add(namesPerClaim, std::memory_order_relaxed);
            if (begin >= m_names.size() || begin > m_stop.load(std::memory_order_relaxed) ||
                m_cancelled.load(std::memory_order_relaxed))
                return;
            measure(begin, std::min(begin + namesPerClaim, m_names.size()));
        }
    }

    std::size_t stop() const { return m_stop.load(); }

private:
    void lowerStop(std::size_t at)
    {
        std::size_t known = m_stop.load(std::memory_order_relaxed);
        while (at < known && !m_stop.compare_exchange_weak(known, at, std::memory_order_relaxed))
            ;
    }

    const MeasuredFolder& m_folder;
    const std::vector<NativeString>& m_names;
    const std::optional<FileIdentity>& m_playlist;
    ListedLengths& m_outcome;
    TaskProgress* m_progress;
    std::atomic<bool> m_cancelled{false};
    std::atomic<std::size_t> m_nextClaim{0};
    std::atomic<std::size_t> m_stop;
};

} // namespace

ListedLengths measureListedNames(const MeasuredFolder& folder,
                                 const std::vector<NativeString>& names,
                                 const std::optional<FileIdentity>& playlist, unsigned threads,
                                 TaskProgress* progress)
{
    ListedLengths outcome;
    outcome.lengths.resize(names.size());
    Measuring measuring(folder, names, playlist, outcome, progress);
    const std::size_t claims = (names.size() + namesPerClaim - 1) / namesPerClaim;
    const std::size_t workers = std::min<std::size_t>(threads, claims);
    if (workers <= 1) {
        measuring.work();
    } else {
        // The calling thread is one of the workers.
        std::vector<std::jthread> pool;
        pool.reserve(workers - 1);
        try {
            for (std::size_t i = 1; i < workers; ++i)
                pool.emplace_back([&measuring] { measuring.work(); });
        } catch (const std::system_error&) {
            // The system has no more threads to give: the ones started share the work.
        }
        measuring.work();
    }
    if (progress)
        progress->checkCancelled();
    outcome.stop = measuring.stop();
    return outcome;
}

} // namespace sorvane
