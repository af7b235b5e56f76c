/*
 * Runs click() through the dispatcher whenever the push button is clicked.
 */
#include "toolkit/qt/qt_command_button.h"

#include "runtime/user_events.h"

#include <QPushButton>

namespace sorvane {

QtCommandButton::QtCommandButton(const QString& caption, UserEvents& events, QWidget& parent)
    : m_button(new QPushButton(caption, &parent))
{
    // The connection lasts as long as the button, so this object and the dispatcher must too.
    QObject::connect(m_button, &QPushButton::clicked, m_button,
                     [this, &events] { events.run([this] { click(); }); });
}

} // namespace sorvane
