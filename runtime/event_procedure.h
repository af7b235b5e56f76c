#pragma once

#include <functional>
#include <utility>

namespace sorvane {

// The event procedure a control runs, if one was set. A change procedure runs nested, inside the
// setter that made the change, so a failure travels up to whoever set the value; a click
// procedure runs through the dispatcher.
class EventProcedure
{
public:
    void set(std::function<void()> procedure) { m_procedure = std::move(procedure); }
    void run() const
    {
        if (m_procedure)
            m_procedure();
    }

private:
    std::function<void()> m_procedure;
};

} // namespace sorvane
