#include "toolkit/qt/qt_message_box.h"

#include "toolkit/qt/qt_text.h"
#include "toolkit/qt/title_bar_width.h"

#include <QApplication>
#include <QMessageBox>

namespace sorvane {

namespace {

constexpr int buttonSetBits = 0x7;
constexpr int iconBits = 0x70;
constexpr int defaultButtonBits = 0x300;

QMessageBox::Icon iconFor(int buttons)
{
    switch (buttons & iconBits) {
    case MessageBox::Critical:
        return QMessageBox::Critical;
    case MessageBox::Question:
        return QMessageBox::Question;
    case MessageBox::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The window the box opens over. While the focus moves there may be no active window, as right
// after the program's window is shown, before the window manager has activated it: the box
// then still belongs to the program's window, rather than standing alone on the taskbar.
QWidget* ownerWindow()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() == Qt::Window)
            return window;
    }
    return nullptr;
}

bool asksYesOrNo(int buttons)
{
    return (buttons & buttonSetBits) == MessageBox::YesNo;
}

} // namespace

int QtMessageBox::show(const std::string& text, int buttons, const std::string& title)
{
    const bool question = asksYesOrNo(buttons);
    QMessageBox box(iconFor(buttons), uiString(title), uiString(text),
                    question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, ownerWindow());
    // Messages carry file names, which must never be read as markup.
    box.setTextFormat(Qt::PlainText);
    fitTitle(box);
    if (!question) {
        box.exec();
        return ResultOk;
    }
    const bool secondIsDefault = (buttons & defaultButtonBits) == DefaultButton2;
    box.setDefaultButton(secondIsDefault ? QMessageBox::No : QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? ResultYes : ResultNo;
}

} // namespace sorvane
