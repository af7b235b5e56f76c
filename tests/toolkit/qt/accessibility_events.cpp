/*
 * Passes the updates that Qt sends to a screen reader into a list that a test can search. The
 * constructor claims a file-wide pointer, installs a static function as update handler and then
 * turns the platform's accessibility on. That handler gets no context argument, so the pointer is
 * its way to the live recorder. The destructor goes back in the opposite order, so that the
 * pointer is still set for as long as the handler is installed.
 */
#include "tests/toolkit/qt/accessibility_events.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <stdexcept>

namespace sorvane::test {

namespace {

AccessibilityEvents* recording = nullptr;

QPlatformAccessibility& platformAccessibility()
{
    QPlatformAccessibility* accessibility =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (!accessibility)
        throw std::logic_error("the platform has no accessibility to turn on");
    return *accessibility;
}

} // namespace

AccessibilityEvents::AccessibilityEvents()
{
    if (recording)
        throw std::logic_error("one accessibility recorder at a time");
    recording = this;
    m_previous = QAccessible::installUpdateHandler(record);
    platformAccessibility().setActive(true);
}

AccessibilityEvents::~AccessibilityEvents()
{
    platformAccessibility().setActive(false);
    QAccessible::installUpdateHandler(m_previous);
    recording = nullptr;
}

std::vector<AccessibilityEvents::Event> AccessibilityEvents::ofType(QAccessible::Event type) const
{
    std::vector<Event> found;
    for (const Event& event : m_events) {
        if (event.type == type)
            found.push_back(event);
    }
    return found;
}

void AccessibilityEvents::record(QAccessibleEvent* event)
{
    // The value stays empty for other types of event. Qt ties each of these two types to its event
    // class, which is what makes the casts valid.
    QString value;
    if (event->type() == QAccessible::ValueChanged)
        value = static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
    if (event->type() == QAccessible::TextUpdated)
        value = static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
    recording->m_events.push_back({event->type(), event->object(), event->child(), value});
}

} // namespace sorvane::test
