#pragma once

#include "task_runner.h"

#include <set>
#include <string>
#include <vector>

namespace sorvane::test {

// Waits for each long task without any event loop, as a user who never cancels would, except for
// the tasks the test chose to cancel (counted from 0 in the order they start): those it cancels
// at once and stops waiting for, as a user pressing Cancel would.
class ScriptedTaskWaiter : public TaskWaiter
{
public:
    void wait(RunningTask& task) override;

    void cancelTask(int index) { m_toCancel.insert(index); }
    // The texts of the tasks waited for so far: "Reading /music …".
    const std::vector<std::string>& tasks() const { return m_tasks; }

private:
    std::set<int> m_toCancel;
    std::vector<std::string> m_tasks;
};

} // namespace sorvane::test
