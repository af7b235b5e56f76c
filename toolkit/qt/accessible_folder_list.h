#pragma once

#include <QAccessibleWidget>
#include <vector>

class QObject;
class QString;

namespace sorvane {

class FolderListView;

// What a screen reader is told of a folder list: a list whose rows are the folders down to the
// open one, expanded, and the open folder's subfolders, collapsed, each described with its level;
// the open folder is described as open, and the list itself by the open folder's full path. Only a
// list with the keyboard focus has a focused row. Rows are list items, not tree items: Qt's AT-SPI
// bridge hands a tree item on as a table cell, and has no way to hand on a level but the
// description.
class AccessibleFolderList : public QAccessibleWidget
{
public:
    explicit AccessibleFolderList(FolderListView& view);
    ~AccessibleFolderList() override;

    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    QString text(QAccessible::Text t) const override;

private:
    FolderListView& view() const;

    // The id of each row's interface, 0 where none was asked for yet. Each is checked only as
    // its row is asked for, so that a reader walking a long list does not check every row at
    // each step.
    mutable std::vector<QAccessible::Id> m_rows;
};

// The interface factory for FolderListView widgets.
QAccessibleInterface* accessibleFolderList(const QString& className, QObject* object);

} // namespace sorvane
