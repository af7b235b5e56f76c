/*
 * Answers accessibility queries about a combo box by reading the widget at each call, so there is
 * no copy of its text or popup state to go stale. The current text is served both as the value and
 * through the text interface, which callers reach by interface_cast. Change notices go the other
 * way: tellTextChanged is static, and its caller must supply the old text, as nothing here
 * remembers it.
 */
#include "toolkit/qt/accessible_drive_list.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace sorvane {

AccessibleDriveList::AccessibleDriveList(QComboBox& combo)
    : QAccessibleWidget(&combo, QAccessible::ComboBox)
{}

void AccessibleDriveList::tellTextChanged(QComboBox& combo, const QString& before,
                                          const QString& after)
{
    if (!QAccessible::isActive())
        return;
    // Position 0 with both full strings reports a whole replacement: from "/" to "/home", "/" goes
    // and "/home" comes at offset 0.
    QAccessibleTextUpdateEvent changed(&combo, 0, before, after);
    QAccessible::updateAccessibility(&changed);
}

QComboBox& AccessibleDriveList::combo() const
{
    // The cast holds because the constructor accepts only a QComboBox.
    return static_cast<QComboBox&>(*widget());
}

QString AccessibleDriveList::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return combo().currentText();
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleDriveList::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.hasPopup = true;
    state.expandable = true;
    state.expanded = combo().view()->isVisible();
    state.collapsed = !state.expanded;
    return state;
}

QAccessibleInterface* AccessibleDriveList::child(int index) const
{
    return index == 0 ? QAccessible::queryAccessibleInterface(combo().view()) : nullptr;
}

int AccessibleDriveList::indexOfChild(const QAccessibleInterface* child) const
{
    return child && child->object() == combo().view() ? 0 : -1;
}

void* AccessibleDriveList::interface_cast(QAccessible::InterfaceType type)
{
    // The cast matters: the class has two bases, and the void pointer must hold the address of the
    // text interface part, not of the whole object.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QStringList AccessibleDriveList::actionNames() const
{
    return QAccessibleWidget::actionNames() << showMenuAction();
}

void AccessibleDriveList::doAction(const QString& actionName)
{
    if (actionName == showMenuAction())
        combo().showPopup();
    else
        QAccessibleWidget::doAction(actionName);
}

QString AccessibleDriveList::text(int startOffset, int endOffset) const
{
    // An end of -1 is the end of the text, as AT-SPI asks for it.
    const QString shown = combo().currentText();
    // With "/home", offsets 1 and 3 give mid(1, 2), "ho"; a negative end passes -1, which mid
    // takes as all the rest.
    return shown.mid(startOffset, endOffset < 0 ? -1 : endOffset - startOffset);
}

int AccessibleDriveList::characterCount() const
{
    return static_cast<int>(combo().currentText().size());
}

void AccessibleDriveList::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
}

QString AccessibleDriveList::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    return {};
}

} // namespace sorvane
