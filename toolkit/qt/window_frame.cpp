/*
 * Gives a window its frame and its starting place. applyFrame runs while the window is still being
 * built; startCentre then picks a point, and centreOn moves the window there.
 */
#include "toolkit/qt/window_frame.h"

#include "toolkit/qt/qt_text.h"
#include "toolkit/qt/twips.h"

#include <QFile>
#include <QIcon>
#include <QScreen>
#include <QWidget>

namespace sorvane {

void applyFrame(QWidget& window, const FormLayout& form)
{
    window.setWindowTitle(uiString(form.caption));
    const QString icon = picturePath(form.icon);
    // A window without its icon still opens.
    if (!icon.isEmpty() && QFile::exists(icon))
        window.setWindowIcon(QIcon(icon));

    const bool sizable = form.border == BorderStyle::Sizable;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (form.minButton)
        flags |= Qt::WindowMinimizeButtonHint;
    // A window of fixed size gets no maximize button, even if its layout asks for one.
    if (form.maxButton && sizable)
        flags |= Qt::WindowMaximizeButtonHint;
    // Changing the flags hides a window that is already visible, so this belongs before the first
    // show.
    window.setWindowFlags(flags);

    const QSize client = clientPixelSize(form);
    if (sizable)
        window.resize(client);
    else
        window.setFixedSize(client);
}

QPoint startCentre(const QWidget& window, StartUpPosition position, const QWidget* owner)
{
    if (position == StartUpPosition::CenterOwner && owner && owner != &window)
        return owner->frameGeometry().center();
    if (const QScreen* screen = window.screen())
        return screen->availableGeometry().center();
    return {};
}

void centreOn(QWidget& window, QPoint centre)
{
    // Before the first show the frame's size may still be unknown, so a caller centres again
    // afterwards. A 400 by 300 frame centred on (960, 540) starts near (760, 390).
    QRect placed(QPoint(), window.frameGeometry().size());
    placed.moveCenter(centre);
    window.move(placed.topLeft());
}

} // namespace sorvane
