#pragma once

#include "runtime/command_button.h"

class QPushButton;
class QString;
class QWidget;

namespace sorvane {

class UserEvents;

// A push button whose press runs its click procedure through the dispatcher.
class QtCommandButton : public CommandButton
{
public:
    QtCommandButton(const QString& caption, UserEvents& events, QWidget& parent);

    QPushButton& widget() const { return *m_button; }

private:
    QPushButton* m_button;
};

} // namespace sorvane
