#pragma once

#include <functional>
#include <utility>

namespace sorvane {

// The event procedure a control runs when its value changes. It runs nested, inside the setter
// that made the change, so a failure travels up to whoever set the value.
class ChangeHandler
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
