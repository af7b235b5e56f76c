#include "runtime/threaded_tasks.h"
#include "system/error.h"
#include "tests/support/gate.h"
#include "tests/support/scripted_tasks.h"
#include "tests/support/table_row.h"
#include "tests/support/temporary_folder.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <stop_token>
#include <thread>
#include <vector>

namespace sorvane::test {
namespace {

using sorvane::test::PrintTo;

// Does what the test says while a task runs, in place of the toolkit's nested loop; by default
// waits for the task to end.
class TestWaiter : public TaskWaiter
{
public:
    std::function<void(RunningTask&)> whileRunning = waitForTaskEnd;

    // Whether each action ended cancelled, in the order they ended.
    std::vector<bool> actionsEnded;

    void waitInLoop(RunningTask& task) override { whileRunning(task); }
    void actionEnded(bool cancelled) noexcept override { actionsEnded.push_back(cancelled); }
};

// A drive other than the temporary folder's: on Windows the test session's own.
#ifdef _WIN32
const NativeString anotherDrive = L"T:\\";
#else
const NativeString anotherDrive = "/proc";
#endif

class ThreadedTasksTest : public testing::Test
{
protected:
    // Gates first, so that every stuck task is let go before the runner waits for it.
    Gate gate;
    TemporaryFolder folder;
    TestWaiter waiter;
    ThreadedTasks tasks{waiter};

    ~ThreadedTasksTest() override { gate.open(); }

    TaskDescription on(const NativeString& place) const { return {"Reading folder", "", {place}}; }
    TaskDescription here() const { return on(folder.native()); }

    // Starts a task that stays at the gate, and gives up on it there as a user's Cancel does.
    void abandonStuckTask(const TaskDescription& description)
    {
        const int stuckSoFar = m_abandoned++;
        waiter.whileRunning = [this, stuckSoFar](RunningTask& task) {
            gate.waitForArrivals(stuckSoFar + 1);
            ASSERT_TRUE(task.progress().cancel());
        };
        EXPECT_THROW(tasks.run(description, [this](TaskProgress&) { gate.pass(); }), TaskCancelled);
        waiter.whileRunning = waitForTaskEnd;
    }

private:
    int m_abandoned = 0;
};

TEST_F(ThreadedTasksTest, givesBackTheResultOrThrowsTheFailureOnTheCallersThread)
{
    const auto caller = std::this_thread::get_id();
    const auto worker = tasks.run(here(), [](TaskProgress&) { return std::this_thread::get_id(); });
    EXPECT_NE(worker, caller);

    try {
        tasks.run(here(), [](TaskProgress&) { throw Error("Cannot read /music: I/O error"); });
        FAIL() << "no failure";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "Cannot read /music: I/O error");
    }
}

TEST_F(ThreadedTasksTest, cancelStopsTheTaskAtItsNextStep)
{
    waiter.whileRunning = [this](RunningTask& task) {
        ASSERT_TRUE(task.progress().cancel());
        gate.open();
        waitForTaskEnd(task);
    };
    bool stepped = false;
    EXPECT_THROW(tasks.run(here(),
                           [this, &stepped](TaskProgress& progress) {
                               gate.pass();
                               progress.step();
                               stepped = true;
                           }),
                 TaskCancelled);
    EXPECT_FALSE(stepped);
}

// A stuck task is given up on at once; when it ends at last, its result goes nowhere.
TEST_F(ThreadedTasksTest, abandonedTaskEndsAloneAndIsForgotten)
{
    abandonStuckTask(here());
    EXPECT_EQ(tasks.stuck(), 1);
    EXPECT_EQ(tasks.run(here(), [](TaskProgress&) { return 7; }), 7) << "the next task runs";

    gate.open();
    while (tasks.stuck() != 0)
        std::this_thread::yield();
}

TEST_F(ThreadedTasksTest, driveWithTooManyStuckTasksRefusesMoreAtOnce)
{
    for (int i = 0; i < ThreadedTasks::abandonedPerDrive; ++i)
        abandonStuckTask(here());
    bool ran = false;
    try {
        tasks.run(here(), [&ran](TaskProgress&) { ran = true; });
        FAIL() << "no failure";
    } catch (const Error& error) {
        EXPECT_EQ(error.what(), "The drive of " + displayText(folder.native()) +
                                    " is not answering. Try again once it answers.");
    }
    EXPECT_FALSE(ran);
    // Another drive still answers.
    EXPECT_EQ(tasks.run(on(anotherDrive), [](TaskProgress&) { return 1; }), 1);
}

TEST_F(ThreadedTasksTest, cancelPastThePointOfNoReturnIsRefusedAndTheTaskEnds)
{
    waiter.whileRunning = [this](RunningTask& task) {
        while (!task.progress().pastPointOfNoReturn())
            std::this_thread::yield();
        EXPECT_FALSE(task.progress().cancel());
        gate.open();
        waitForTaskEnd(task);
    };
    const bool placed = tasks.run(here(), [this](TaskProgress& progress) {
        progress.passPointOfNoReturn();
        gate.pass();
        progress.step();
        return true;
    });
    EXPECT_TRUE(placed);
}

TEST_F(ThreadedTasksTest, cancelBeforeThePointOfNoReturnKeepsTheTaskFromIt)
{
    waiter.whileRunning = [this](RunningTask& task) {
        ASSERT_TRUE(task.progress().cancel());
        gate.open();
        waitForTaskEnd(task);
    };
    bool placed = false;
    EXPECT_THROW(tasks.run(here(),
                           [this, &placed](TaskProgress& progress) {
                               gate.pass();
                               progress.passPointOfNoReturn();
                               placed = true;
                           }),
                 TaskCancelled);
    EXPECT_FALSE(placed);
}

TEST_F(ThreadedTasksTest, theWaitingSideSeesHowFarTheTaskHasGot)
{
    std::size_t seen = 0;
    std::size_t total = 0;
    waiter.whileRunning = [&](RunningTask& task) {
        while (task.progress().done() < 3)
            std::this_thread::yield();
        seen = task.progress().done();
        total = task.progress().total();
        gate.open();
        waitForTaskEnd(task);
    };
    tasks.run(here(), [this](TaskProgress& progress) {
        progress.setTotal(5);
        for (int i = 0; i < 3; ++i)
            progress.step();
        gate.pass();
    });
    EXPECT_EQ(seen, 3u);
    EXPECT_EQ(total, 5u);
}

// A waiter that cannot wait gives the task up, and the next task runs as if nothing had been.
TEST_F(ThreadedTasksTest, carriesOnAfterAWaiterThatFails)
{
    waiter.whileRunning = [this](RunningTask&) {
        gate.waitForArrivals(1);
        throw std::runtime_error("no window to wait in");
    };
    EXPECT_THROW(tasks.run(here(), [this](TaskProgress&) { gate.pass(); }), std::runtime_error);
    waiter.whileRunning = waitForTaskEnd;
    EXPECT_EQ(tasks.run(here(), [](TaskProgress&) { return 7; }), 7);
}

// One Cancel ends the whole action: its later tasks are not begun, and the waiter hears of the
// action's end once, as cancelled. The next action runs as ever.
TEST_F(ThreadedTasksTest, cancelEndsTheRestOfItsAction)
{
    int begun = 0;
    {
        const TaskRunner::Action action(tasks);
        const TaskRunner::Action nested(tasks);
        abandonStuckTask(here());
        for (int later = 0; later < 2; ++later)
            EXPECT_THROW(tasks.run(here(), [&begun](TaskProgress&) { ++begun; }), TaskCancelled);
        EXPECT_TRUE(waiter.actionsEnded.empty()) << "the outermost action goes on";
    }
    EXPECT_EQ(begun, 0);
    EXPECT_EQ(waiter.actionsEnded, std::vector<bool>{true});

    {
        const TaskRunner::Action action(tasks);
        EXPECT_EQ(tasks.run(here(), [](TaskProgress&) { return 7; }), 7);
    }
    EXPECT_EQ(waiter.actionsEnded, (std::vector<bool>{true, false}));
}

struct EndCase
{
    const char* name;
    bool pastPointOfNoReturn;                 // where the abandoned task is held
    std::chrono::milliseconds patience;       // what the program's end is given
    std::chrono::milliseconds gateOpensAfter; // when the held task may go on
    bool stuckAtEnd;
};

class ThreadedTasksAtEnd : public ThreadedTasksTest, public testing::WithParamInterface<EndCase>
{
protected:
    // Starts a task that is held at the gate past its point of no return; the waiter then fails,
    // which gives the task up although it can no longer be cancelled.
    void abandonTaskPastItsPointOfNoReturn(std::shared_ptr<std::atomic<bool>> ended)
    {
        waiter.whileRunning = [this](RunningTask& task) {
            gate.waitForArrivals(1);
            ASSERT_TRUE(task.progress().pastPointOfNoReturn());
            throw std::runtime_error("no window to wait in");
        };
        EXPECT_THROW(tasks.run(here(),
                               [this, ended](TaskProgress& progress) {
                                   progress.passPointOfNoReturn();
                                   gate.pass();
                                   *ended = true;
                               }),
                     std::runtime_error);
        waiter.whileRunning = waitForTaskEnd;
    }
};

// A task past its point of no return is waited for, but no longer than the patience; one stuck
// before it is not waited for at all. An end that waits too long sees the gate open at last.
TEST_P(ThreadedTasksAtEnd, waitsOnlyForATaskPastItsPointOfNoReturnAndOnlySoLong)
{
    const EndCase& row = GetParam();
    auto ended = std::make_shared<std::atomic<bool>>(false);
    if (row.pastPointOfNoReturn)
        abandonTaskPastItsPointOfNoReturn(ended);
    else
        abandonStuckTask(here());
    ASSERT_EQ(tasks.stuck(), 1);

    const std::jthread opener([this, &row](std::stop_token stop) {
        std::mutex mutex;
        std::condition_variable_any stopped;
        std::unique_lock lock(mutex);
        if (!stopped.wait_for(lock, stop, row.gateOpensAfter, [] { return false; }))
            gate.open();
    });
    EXPECT_EQ(tasks.stuckAtEnd(row.patience), row.stuckAtEnd);
    if (row.pastPointOfNoReturn) {
        EXPECT_EQ(*ended, !row.stuckAtEnd);
    }
}

using namespace std::chrono_literals;

const EndCase endCases[] = {
    {"pastThePointOfNoReturnIsWaitedFor", true, 1h, 300ms, false},
    {"pastThePointOfNoReturnIsWaitedForOnlySoLong", true, 100ms, 20s, true},
    {"stuckBeforeThePointOfNoReturnIsNotWaitedFor", false, 1h, 20s, true},
};

INSTANTIATE_TEST_SUITE_P(Tasks, ThreadedTasksAtEnd, testing::ValuesIn(endCases), nameOfRow);

} // namespace
} // namespace sorvane::test
