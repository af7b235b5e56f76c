#include "tests/support/scripted_tasks.h"

namespace sorvane::test {

namespace {

// Waits until the task has ended, as a user who never presses Cancel would.
class PatientWaiter : public TaskWaiter
{
public:
    void waitInLoop(RunningTask& task) override { waitForTaskEnd(task); }
};

} // namespace

void waitForTaskEnd(RunningTask& task)
{
    // As long as any test may take: the test's own time limit ends a task that never ends.
    endsWithin(task, std::chrono::hours(1));
}

ScriptedTasks::ScriptedTasks()
    : m_waiter(std::make_unique<PatientWaiter>()),
      m_threaded(std::make_unique<ThreadedTasks>(*m_waiter))
{}

ScriptedTasks::~ScriptedTasks() = default;

void ScriptedTasks::runTask(const TaskDescription& description,
                            std::function<void(TaskProgress&)> work)
{
    const int index = static_cast<int>(m_tasks.size());
    m_tasks.push_back(description.text);
    if (const auto found = m_toCancel.find(index); found != m_toCancel.end()) {
        work = [work = std::move(work), moment = found->second](TaskProgress& progress) {
            if (moment == Moment::BeforeItsWork)
                progress.cancel();
            work(progress);
            if (moment == Moment::AfterItsWork)
                progress.cancel();
        };
    }
    m_threaded->run(description, std::move(work));
}

} // namespace sorvane::test
