/*
 * Shows a modal Qt message box for the toolkit-neutral button value and returns once the user
 * closes it.
 */
#include "qt_message_box.h"

#include "qt_text.h"
#include "title_bar_width.h"

#include <QApplication>
#include <QMessageBox>

namespace sorvane {

namespace {

constexpr int iconBits = 0x70;

QMessageBox::Icon iconFor(int buttons)
{
    // The mask drops the button set and keeps the icon: 16 gives Critical, 64 Information, and a
    // value of 0 no icon.
    switch (buttons & iconBits) {
    case MessageBox::Critical:
        return QMessageBox::Critical;
    case MessageBox::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

int QtMessageBox::show(const std::string& text, int buttons, const std::string& title)
{
    QMessageBox box(iconFor(buttons), uiString(title), uiString(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    // Messages carry file names, which must never be read as markup.
    box.setTextFormat(Qt::PlainText);
    fitTitle(box);
    box.exec();
    // OK is the only button offered, so the answer is the same however the box is closed.
    return ResultOk;
}

} // namespace sorvane
