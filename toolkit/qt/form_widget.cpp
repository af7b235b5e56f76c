/*
 * Routes Enter and Esc from watched controls to the window's buttons through an event filter,
 * which sees each key before the control does. The filter returns true only after clicking a
 * button, which keeps the key from the control; otherwise the control handles it as usual. Focus
 * changes pass through the same filter and move the default mark, whose holder is kept in
 * m_shownAsDefault. Only controls given to watchKeys take part.
 */
#include "toolkit/qt/form_widget.h"

#include "toolkit/qt/accessible_factory.h"
#include "toolkit/qt/accessible_window.h"
#include "toolkit/qt/enter_key.h"
#include "toolkit/qt/folder_list_view.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

namespace sorvane {

namespace {

// Enter alone: held with Shift, Ctrl or Alt it is left to the control.
bool isPlainEnter(const QKeyEvent& key)
{
    // Enter on the keypad carries KeypadModifier, which is masked out so that it counts as plain
    // too.
    return isEnter(key) && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool isEscape(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier;
}

bool canPress(const QPushButton* button)
{
    // click() does nothing on a disabled button but does press a hidden one, so visibility has to
    // be checked here.
    return button && button->isVisible() && button->isEnabled();
}

// An open drop-down keeps Enter and Esc to pick or dismiss.
bool popupIsOpen(const QWidget& control)
{
    const auto* combo = qobject_cast<const QComboBox*>(&control);
    return combo && combo->view()->isVisible();
}

QAccessibleInterface* accessibleWindow(const QString&, QObject* object)
{
    auto* form = dynamic_cast<FormWidget*>(object);
    return form ? new AccessibleWindow(*form) : nullptr;
}

} // namespace

FormWidget::FormWidget(std::function<void()> closed) : m_closed(std::move(closed))
{
    useAccessibleInterface<AccessibleWindow>(*this, accessibleWindow);
}

void FormWidget::setDefaultButton(QPushButton* button)
{
    m_defaultButton = button;
    showAsDefault(button);
}

void FormWidget::watchKeys(QWidget& control)
{
    control.installEventFilter(this);
}

bool FormWidget::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control)
        return false;
    if (event->type() == QEvent::FocusIn) {
        // As in a dialog, a button with the focus is the one Enter presses, and shows it.
        auto* button = qobject_cast<QPushButton*>(control);
        // With OK as the default, focus on Cancel moves the mark to Cancel, and focus on a text
        // field brings it back to OK.
        showAsDefault(button ? button : m_defaultButton);
        return false;
    }
    if (event->type() == QEvent::KeyPress)
        return handleKey(*control, static_cast<const QKeyEvent&>(*event));
    return false;
}

bool FormWidget::handleKey(QWidget& control, const QKeyEvent& key)
{
    // Comes before both key checks, since an open list needs Esc as well as Enter.
    if (popupIsOpen(control))
        return false;
    if (isEscape(key)) {
        if (!canPress(m_cancelButton))
            return false;
        m_cancelButton->click();
        return true;
    }
    if (!isPlainEnter(key))
        return false;
    // On a row other than the open one, Enter is left to the list, which opens that folder. On the
    // open row it goes on to the default button.
    if (const auto* folders = dynamic_cast<const FolderListView*>(&control);
        folders && folders->takesEnter())
        return false;
    auto* focused = qobject_cast<QPushButton*>(&control);
    // A focused button that cannot be pressed does not fall back to the default button; the key is
    // then left to the control.
    QPushButton* button = focused ? focused : m_defaultButton;
    if (!canPress(button))
        return false;
    button->click();
    return true;
}

void FormWidget::showAsDefault(QPushButton* button)
{
    if (button == m_shownAsDefault)
        return;
    // The old mark is cleared before the new one is set, so that of the buttons passed here at
    // most one is marked. A null button just clears it.
    if (m_shownAsDefault)
        m_shownAsDefault->setDefault(false);
    m_shownAsDefault = button;
    if (button)
        button->setDefault(true);
}

void FormWidget::closeEvent(QCloseEvent* event)
{
    // Called without a check, so the constructor must be given a callable: an empty std::function
    // would throw here.
    m_closed();
    event->accept();
}

} // namespace sorvane
