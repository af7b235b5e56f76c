#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <exception>
#include <numeric>

namespace sorvane {

// Leaves a long task the user cancelled. It is no failure: the dispatcher lets it pass without
// an error box, and whatever the task would have changed stays as it was.
class TaskCancelled : public std::exception
{
public:
    const char* what() const noexcept override { return "The task was cancelled."; }
};

// What a running task and the window waiting for it share: how far the task has got, and whether
// the user has cancelled it. The task writes from its own thread, the window reads from its own;
// every step costs one atomic operation. Threads that take steps side by side each count in a
// lane of their own, on a cache line of its own: threads adding to one count would wait on each
// other at every step. The window adds the lanes up when it reads how far the task has got.
class TaskProgress
{
public:
    // Lanes enough for the threads one task runs side by side; more share them.
    static constexpr std::size_t lanes = 16;

    // At each step of its work the task reports it; throws TaskCancelled once the user has
    // cancelled, so the task stops there.
    void step()
    {
        if (!advance())
            throw TaskCancelled();
    }
    // The same for steps taken where nothing may be thrown, as on a helper thread, and for many
    // at once: false once the user has cancelled, so that the work stops there.
    bool advance(std::size_t steps = 1) { return advanceInLane(0, steps); }
    // The same for the thread that counts in the given lane, any number.
    bool advanceInLane(std::size_t lane, std::size_t steps = 1)
    {
        m_done[lane % lanes].count.fetch_add(steps, std::memory_order_relaxed);
        return m_state.load(std::memory_order_relaxed) != Cancelled;
    }
    void checkCancelled() const
    {
        if (m_state.load(std::memory_order_relaxed) == Cancelled)
            throw TaskCancelled();
    }
    // The number of steps the task will take, where it knows it; 0 while unknown.
    void setTotal(std::size_t total) { m_total.store(total, std::memory_order_relaxed); }

    // The task's point of no return, such as putting a new file in the old one's place: from
    // here on a cancel is refused and the task runs to its end. Throws TaskCancelled when the
    // user cancelled first.
    void passPointOfNoReturn()
    {
        int expected = Running;
        if (!m_state.compare_exchange_strong(expected, Committed))
            throw TaskCancelled();
    }

    std::size_t done() const
    {
        return std::accumulate(m_done.begin(), m_done.end(), std::size_t{0},
                               [](std::size_t sum, const Lane& lane) {
                                   return sum + lane.count.load(std::memory_order_relaxed);
                               });
    }
    std::size_t total() const { return m_total.load(std::memory_order_relaxed); }

    // The user's cancel: false when the task has already passed its point of no return.
    bool cancel()
    {
        int expected = Running;
        return m_state.compare_exchange_strong(expected, Cancelled) || expected == Cancelled;
    }
    bool cancelled() const { return m_state.load() == Cancelled; }
    bool pastPointOfNoReturn() const { return m_state.load() == Committed; }

private:
    enum State { Running, Cancelled, Committed };

    struct alignas(64) Lane
    {
        std::atomic<std::size_t> count{0};
    };

    std::array<Lane, lanes> m_done;
    std::atomic<std::size_t> m_total{0};
    std::atomic<int> m_state{Running};
};

} // namespace sorvane
