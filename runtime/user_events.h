#pragma once

#include "runtime/event_volumes.h"

#include <functional>

namespace sorvane {

class Dispatcher;
class TaskRunner;

// Runs the event procedure of a user's event on a window's controls (a pick, an opened folder,
// a click or a key that presses a button) through the dispatcher, under one snapshot of the
// drives, and as one action of the long tasks: the reads of a whole cascade of change procedures
// show one progress window, and one Cancel ends them all. An event that arrives while a task is
// waited for, or while another event of the window runs (a message box asking), as a screen
// reader's action can, is dropped as the user's clicks then are: nothing may change under a run.
class UserEvents
{
public:
    UserEvents(Dispatcher& dispatcher, EventVolumes& volumes, TaskRunner& tasks)
        : m_dispatcher(dispatcher), m_volumes(volumes), m_tasks(tasks)
    {}

    void run(const std::function<void()>& procedure) noexcept;

private:
    Dispatcher& m_dispatcher;
    EventVolumes& m_volumes;
    TaskRunner& m_tasks;
    bool m_running = false;
};

} // namespace sorvane
