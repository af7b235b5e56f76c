#pragma once

#include <QEvent>
#include <QObject>

namespace sorvane::bench {

// Installed as an event filter, tells whether the widget it watches has painted since.
class PaintWatcher : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

} // namespace sorvane::bench
