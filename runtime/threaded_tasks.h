#pragma once

#include "runtime/task_waiter.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace sorvane {

// Runs each task on a worker thread while the waiter waits on the caller's thread. A task the
// user cancels stops at its next step; one stuck in the kernel is abandoned, and its late result
// is thrown away. Past a few abandoned tasks on one drive, a new task there fails at once. Once a
// task of an action is cancelled, its later tasks fail at once with TaskCancelled.
class ThreadedTasks : public TaskRunner
{
public:
    explicit ThreadedTasks(TaskWaiter& waiter);
    // Waits for the abandoned tasks: only the kernel can let a stuck one go.
    ~ThreadedTasks() override;
    ThreadedTasks(const ThreadedTasks&) = delete;
    ThreadedTasks& operator=(const ThreadedTasks&) = delete;

    static constexpr int abandonedPerDrive = 3;
    // How long the program's end waits for an abandoned task past its point of no return.
    static constexpr std::chrono::seconds pointOfNoReturnPatience{5};

    // How many abandoned tasks have not finished yet.
    int stuck();

    // For the program's end: waits, up to the patience, for the abandoned tasks that have passed
    // their point of no return, since ending the process midway through one would lose the old
    // file; the others are not waited for. Whether abandoned tasks are still under way then.
    bool stuckAtEnd(std::chrono::milliseconds patience);

    // Called once the program's windows have closed, before anything is torn down. When abandoned
    // tasks are still under way, ends the process at once with the exit code: one stuck on a dead
    // drive may never come back, and only the process's end lets its thread go. Otherwise returns,
    // and the program ends as usual.
    void endProgram(int exitCode);

    void checkActionCancelled() const override;

protected:
    void runTask(const TaskDescription& description,
                 std::function<void(TaskProgress&)> work) override;
    void beginAction() override;
    void endAction() noexcept override;

private:
    class Job;
    class Worker;

    void refuseStuckDrive(const TaskDescription& description);
    void abandonUnfinished(Job& job);

    TaskWaiter& m_waiter;
    std::unique_ptr<Worker> m_worker;
    std::vector<std::unique_ptr<Worker>> m_abandoned;
    bool m_running = false;
    int m_actions = 0;
    bool m_actionCancelled = false;
};

} // namespace sorvane
