#pragma once

#include <QKeyEvent>

namespace sorvane {

// Return on the main keyboard or Enter on the keypad, with any modifiers.
inline bool isEnter(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

} // namespace sorvane
