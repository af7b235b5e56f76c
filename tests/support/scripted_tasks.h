#pragma once

#include "runtime/threaded_tasks.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sorvane::test {

// Waits in the caller's thread until the task has ended, as a user who never presses Cancel
// would, with no event loop.
void waitForTaskEnd(RunningTask& task);

// Runs each long task on a worker thread as the program does, with a window that waits without
// any event loop, and lets the test cancel chosen tasks (counted from 0 in the order they start)
// at a chosen moment of their own: the user's Cancel arriving just then, whatever the timing.
class ScriptedTasks : public TaskRunner
{
public:
    enum class Moment {
        BeforeItsWork, // the task stops at its first step, or at its point of no return
        AfterItsWork,  // the work has ended; only a task with a point of no return went through
    };

    ScriptedTasks();
    ~ScriptedTasks() override;

    void cancelTask(int index, Moment moment) { m_toCancel[index] = moment; }
    // The texts of the tasks run so far: "Reading /music …".
    const std::vector<std::string>& tasks() const { return m_tasks; }
    // How many cancelled tasks have not ended yet; their files are gone once this is 0.
    int stuck() { return m_threaded->stuck(); }

protected:
    void runTask(const TaskDescription& description,
                 std::function<void(TaskProgress&)> work) override;

private:
    std::unique_ptr<TaskWaiter> m_waiter;
    std::unique_ptr<ThreadedTasks> m_threaded;
    std::map<int, Moment> m_toCancel;
    std::vector<std::string> m_tasks;
};

} // namespace sorvane::test
