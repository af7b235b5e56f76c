#pragma once

#include <functional>
#include <utility>

namespace sorvane {

// A push button. The toolkit calls click() through the dispatcher when the user presses it.
class CommandButton
{
public:
    virtual ~CommandButton() = default;

    void setClickHandler(std::function<void()> procedure) { m_click = std::move(procedure); }
    void click() const
    {
        if (m_click)
            m_click();
    }

private:
    std::function<void()> m_click;
};

} // namespace sorvane
