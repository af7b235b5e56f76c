#include "toolkit/qt/title_bar_width.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace sorvane {

namespace {

// The icon and three buttons, each some one and a half lines of the title bar's font wide.
constexpr int decorationLines = 6;

int titleBarWidth(const QString& title)
{
    // Qt keeps the font the platform gives for title bars under this name, or the application's.
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    return metrics.horizontalAdvance(title) + decorationLines * metrics.height();
}

} // namespace

void fitTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    // A spacer without height across the first row: the box sizes itself to its layout's
    // minimum width when it shows, and that now holds the title.
    const int margins = grid->contentsMargins().left() + grid->contentsMargins().right();
    grid->addItem(new QSpacerItem(titleBarWidth(box.windowTitle()) - margins, 0, QSizePolicy::Fixed,
                                  QSizePolicy::Minimum),
                  0, 0, 1, grid->columnCount());
}

} // namespace sorvane
