/*
 * Derives both the role and the modal state from the widget's modality at each call, so the two
 * agree even if it changes between showings.
 */
#include "toolkit/qt/accessible_window.h"

#include <QWidget>

namespace sorvane {

AccessibleWindow::AccessibleWindow(QWidget& window)
    : QAccessibleWidget(&window, QAccessible::Window)
{}

QAccessible::Role AccessibleWindow::role() const
{
    return widget()->isModal() ? QAccessible::Dialog : QAccessible::Window;
}

QAccessible::State AccessibleWindow::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.modal = widget()->isModal();
    return state;
}

} // namespace sorvane
