#include "toolkit/qt/accessible_drive_change.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>

namespace sorvane {

void tellDriveChange(QComboBox& combo)
{
    // The open list tells of its own rows as the user moves through them.
    if (!QAccessible::isActive() || !combo.hasFocus() || combo.view()->isVisible() ||
        combo.currentIndex() < 0)
        return;
    QAccessibleEvent focused(combo.view(), QAccessible::Focus);
    focused.setChild(combo.currentIndex());
    QAccessible::updateAccessibility(&focused);
}

} // namespace sorvane
