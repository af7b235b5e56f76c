/*
 * Filters a group box's events and answers its shortcut by moving the focus to a chosen control.
 */
#include "toolkit/qt/frame_access_key.h"

#include <QEvent>
#include <QGroupBox>
#include <QPointer>

namespace sorvane {

namespace {

class FrameAccessKey : public QObject
{
public:
    FrameAccessKey(QGroupBox& frame, QWidget& target) : QObject(&frame), m_target(&target)
    {
        frame.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Once the target is destroyed its QPointer is null, and the frame handles the key itself.
        if (event->type() != QEvent::Shortcut || !m_target)
            return false;
        m_target->setFocus(Qt::ShortcutFocusReason);
        return true;
    }

private:
    QPointer<QWidget> m_target;
};

} // namespace

void moveFocusOnAccessKey(QGroupBox& frame, QWidget& target)
{
    // The frame owns the filter as its QObject child.
    new FrameAccessKey(frame, target);
}

} // namespace sorvane
