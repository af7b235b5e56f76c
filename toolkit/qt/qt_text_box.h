#pragma once

#include "runtime/text_box.h"

class QLineEdit;
class QWidget;

namespace sorvane {

// A one-line text box. Its text goes out encoded as the system encodes names; Text() throws Error
// for a typed character that the system's character set cannot hold.
class QtTextBox : public TextBox
{
public:
    explicit QtTextBox(QWidget& parent);

    NativeString Text() const override;
    void setText(const NativeString& text) override;

    QLineEdit& widget() const { return *m_edit; }

private:
    QLineEdit* m_edit;
};

} // namespace sorvane
