/*
 * Describes folder reads, and runs work directly with a fresh progress each time, so its
 * exceptions reach the caller unchanged.
 */
#include "system/task_runner.h"

#include "system/native_string.h"

namespace sorvane {

TaskDescription folderReading(const NativeString& folder)
{
    return {"Reading folder", "Reading " + displayPath(folder) + " \u2026", {folder}};
}

void DirectTasks::runTask(const TaskDescription&, std::function<void(TaskProgress&)> work)
{
    TaskProgress progress;
    work(progress);
}

} // namespace sorvane
