/*
 * Passes a Qt button's clicks to click(), run through the dispatcher.
 */
#include "qt_command_button.h"

#include "dispatcher.h"

#include <QPushButton>

namespace sorvane {

QtCommandButton::QtCommandButton(const QString& caption, Dispatcher& dispatcher, QWidget& parent)
    : m_button(new QPushButton(caption, &parent))
{
    // The button is the connection's context, so the handler goes with it; this object and the
    // dispatcher must outlive the button.
    QObject::connect(m_button, &QPushButton::clicked, m_button,
                     [this, &dispatcher] { dispatcher.run([this] { click(); }); });
}

} // namespace sorvane
