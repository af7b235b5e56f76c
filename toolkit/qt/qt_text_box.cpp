/*
 * Keeps no text of its own: each call converts between the line edit's QString and the system's
 * encoding.
 */
#include "toolkit/qt/qt_text_box.h"

#include "toolkit/qt/qt_text.h"

#include <QLineEdit>

namespace sorvane {

QtTextBox::QtTextBox(QWidget& parent) : m_edit(new QLineEdit(&parent)) {}

NativeString QtTextBox::Text() const
{
    return nativeFromTyped(m_edit->text());
}

void QtTextBox::setText(const NativeString& text)
{
    m_edit->setText(typedFromNative(text));
}

} // namespace sorvane
