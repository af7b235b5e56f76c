#pragma once

#include <QAccessibleWidget>

namespace sorvane {

// What a screen reader is told of a loaded window: a frame, or a dialog while it is shown
// modally, so that a reader presents the dialog and reads out its text when it opens. Qt tells
// of a plain widget window only as a filler.
class AccessibleWindow : public QAccessibleWidget
{
public:
    explicit AccessibleWindow(QWidget& window);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
};

} // namespace sorvane
