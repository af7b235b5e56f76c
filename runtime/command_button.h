#pragma once

#include "runtime/event_procedure.h"

#include <functional>
#include <utility>

namespace sorvane {

// A push button. The toolkit calls click() through the dispatcher when the user presses it.
class CommandButton
{
public:
    virtual ~CommandButton() = default;

    void setClickHandler(std::function<void()> procedure) { m_click.set(std::move(procedure)); }
    void click() const { m_click.run(); }

private:
    EventProcedure m_click;
};

} // namespace sorvane
