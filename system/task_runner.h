#pragma once

#include "system/native_string.h"
#include "system/task_progress.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace sorvane {

// What the user is told about a long task, and where it works.
struct TaskDescription
{
    std::string caption; // the progress window's title: "Reading folder"
    std::string text;    // what is being done: "Reading /music/Archive …"
    // The folders the task touches; a drive whose earlier tasks are stuck takes no more.
    std::vector<NativeString> places;
};

// A folder read as the progress window names it: "Reading folder", "Reading /music/Archive …".
TaskDescription folderReading(const NativeString& folder);

// Runs blocking file-system work, one task at a time, while the caller waits for its result as if
// it ran in place: the result comes back, or the task's failure is thrown again, or TaskCancelled
// when the user cancelled it. A task given up on may still be running after the call has
// returned, so the work is kept by value: it must hold copies of whatever it uses.
class TaskRunner
{
public:
    virtual ~TaskRunner() = default;

    // The tasks run while one lives are one thing the user did, and one task as the user sees
    // it: one progress window from the first to the last, and once the user cancels one of them,
    // the later ones fail at once with TaskCancelled. Actions may nest; the outermost counts.
    class Action
    {
    public:
        explicit Action(TaskRunner& tasks) : m_tasks(tasks)
        {
            if (m_tasks.m_actionDepth++ == 0)
                m_tasks.m_currentAction = ++m_tasks.m_lastAction;
            m_tasks.beginAction();
        }
        ~Action()
        {
            m_tasks.endAction();
            if (--m_tasks.m_actionDepth == 0)
                m_tasks.m_currentAction = noAction;
        }
        Action(const Action&) = delete;
        Action& operator=(const Action&) = delete;

    private:
        TaskRunner& m_tasks;
    };

    // The outermost action under way, numbered afresh for each, or noAction outside any: for what
    // the tasks of one action share.
    using ActionNumber = std::uint64_t;
    static constexpr ActionNumber noAction = 0;
    ActionNumber currentAction() const { return m_currentAction; }
    // Throws TaskCancelled once the user has cancelled a task of the action under way.
    virtual void checkActionCancelled() const {}

    // Whether a caller waits for a task now.
    bool taskUnderWay() const { return m_tasksUnderWay > 0; }

    template <typename Work>
    auto run(const TaskDescription& description, Work work)
        -> decltype(work(std::declval<TaskProgress&>()))
    {
        using Result = decltype(work(std::declval<TaskProgress&>()));
        const UnderWay underWay(m_tasksUnderWay);
        if constexpr (std::is_void_v<Result>) {
            runTask(description, std::move(work));
        } else {
            auto result = std::make_shared<std::optional<Result>>();
            runTask(description, [work = std::move(work), result](TaskProgress& progress) mutable {
                result->emplace(work(progress));
            });
            return std::move(**result);
        }
    }

protected:
    virtual void runTask(const TaskDescription& description,
                         std::function<void(TaskProgress&)> work) = 0;
    // A runner that runs each task in place has nothing to group.
    virtual void beginAction() {}
    virtual void endAction() noexcept {}

private:
    struct UnderWay
    {
        explicit UnderWay(int& count) : count(count) { ++count; }
        ~UnderWay() { --count; }
        UnderWay(const UnderWay&) = delete;
        UnderWay& operator=(const UnderWay&) = delete;
        int& count;
    };

    int m_tasksUnderWay = 0;
    int m_actionDepth = 0;
    ActionNumber m_currentAction = noAction;
    ActionNumber m_lastAction = noAction;
};

// Runs each task in place on the caller's thread: where no window waits, as in tests of the
// controls without a toolkit, and as the twin that the threaded runner is measured against.
class DirectTasks : public TaskRunner
{
protected:
    void runTask(const TaskDescription& description,
                 std::function<void(TaskProgress&)> work) override;
};

} // namespace sorvane
