#pragma once

#include <QAccessible>
#include <QAccessibleInterface>

namespace sorvane {

// Gives a widget of ours its own accessible interface, made by the factory when a screen reader
// first asks for it: with none running, nothing is made. Called from the widget's constructor:
// when a screen reader is active, Qt may already have made and kept its interface for the widget
// while the Qt base class was being built, and that one is dropped.
template <typename Interface>
void useAccessibleInterface(QObject& widget, QAccessible::InterfaceFactory factory)
{
    QAccessible::installFactory(factory);
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&widget);
    if (made && !dynamic_cast<Interface*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace sorvane
