#pragma once

#include <QAccessibleWidget>

class QComboBox;

namespace sorvane {

// What a screen reader is told of a drive chooser: a combo box that keeps its own name, with the
// drive it shows as its value and its drop-down list as its one child. Qt's own interface reads
// the drive text as the name, so a reader hears "/" where it should hear the chooser.
class AccessibleDriveList : public QAccessibleWidget
{
public:
    explicit AccessibleDriveList(QComboBox& combo);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    QComboBox& combo() const;
};

} // namespace sorvane
