#pragma once

#include "runtime/event_volumes.h"

#include <functional>

namespace sorvane {

class Dispatcher;

// Runs the event procedure of a user's event on a window's controls (a pick, an opened folder,
// a click or a key that presses a button) through the dispatcher, under one snapshot of the
// drives.
class UserEvents
{
public:
    UserEvents(Dispatcher& dispatcher, EventVolumes& volumes)
        : m_dispatcher(dispatcher), m_volumes(volumes)
    {}

    void run(const std::function<void()>& procedure) noexcept;

private:
    Dispatcher& m_dispatcher;
    EventVolumes& m_volumes;
};

} // namespace sorvane
