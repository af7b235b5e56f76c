#pragma once

#include <QAccessible>
#include <QPointer>
#include <vector>

namespace sorvane::test {

// Turns Qt's accessibility on in this process, as a screen reader does, and records the events
// that Qt would send to the reader. One recorder at a time.
class AccessibilityEvents
{
public:
    struct Event
    {
        QAccessible::Event type;
        QPointer<QObject> object;
        int child;     // -1: the object itself
        QString value; // of a value change, or the text put in by a text change
    };

    AccessibilityEvents();
    ~AccessibilityEvents();
    AccessibilityEvents(const AccessibilityEvents&) = delete;
    AccessibilityEvents& operator=(const AccessibilityEvents&) = delete;

    std::vector<Event> ofType(QAccessible::Event type) const;
    void clear() { m_events.clear(); }

private:
    static void record(QAccessibleEvent* event);

    std::vector<Event> m_events;
    QAccessible::UpdateHandler m_previous;
};

} // namespace sorvane::test
