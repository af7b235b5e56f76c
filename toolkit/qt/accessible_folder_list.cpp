/*
 * Exposes a folder list and its rows to assistive technology, making a row's interface only when
 * child is asked for it. Each interface is registered with Qt, and its id is kept in m_rows at the
 * row's index. child checks a kept id against the view before handing it out again, and replaces
 * it once its row is stale. childAt and focusChild both go through child, so one row has one id
 * whichever way it is reached.
 */
#include "toolkit/qt/accessible_folder_list.h"

#include "runtime/dir_list_box.h"
#include "toolkit/qt/folder_list_view.h"
#include "toolkit/qt/qt_text.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QWindow>

namespace sorvane {

namespace {

// One row's interface. It has no QObject of its own, so Qt knows it only by its registered id, and
// its answers are read from the view and model at each call.
class AccessibleFolderRow : public QAccessibleInterface
{
public:
    AccessibleFolderRow(FolderListView& view, int row)
        : m_view(&view), m_index(view.model()->index(row, 0))
    {}

    // Turns false when the view is destroyed, which clears the QPointer, or when the model is
    // reset, which invalidates the persistent index. A reader may still hold the interface then,
    // so text, rect and state check this first.
    bool isValid() const override { return m_view && m_index.isValid(); }
    bool belongsTo(const FolderListView& view, int row) const
    {
        return isValid() && m_view == &view && m_index.row() == row;
    }
    int row() const { return m_index.row(); }

    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_view.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name:
            return m_index.data(Qt::DisplayRole).toString();
        case QAccessible::Description:
            return describe();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // visualRect gives viewport coordinates while accessibility wants screen ones, so the
        // corner is mapped and the size kept.
        const QRect shown = m_view->visualRect(m_index);
        return {m_view->viewport()->mapToGlobal(shown.topLeft()), shown.size()};
    }

    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.focusable = true;
        state.selected = m_view->selectionModel()->isSelected(m_index);
        state.focused = m_view->hasFocus() && m_view->currentIndex() == m_index;
        // The folders down to the open one show their subfolders; the subfolders do not.
        state.expandable = true;
        // With the open row at 2, rows 0 to 2 are expanded and rows from 3 on are collapsed.
        state.expanded = row() <= m_view->openRow();
        state.collapsed = !state.expanded;
        state.offscreen = !m_view->viewport()->rect().intersects(m_view->visualRect(m_index));
        return state;
    }

private:
    QString describe() const
    {
        return uiString(folderRowDescription(m_index.data(FolderListView::levelRole).toInt(),
                                             row() == m_view->openRow()));
    }

    QPointer<FolderListView> m_view;
    QPersistentModelIndex m_index;
};

AccessibleFolderRow* rowInterface(QAccessible::Id id)
{
    // The static cast is right only for ids taken from m_rows, as child registers nothing but
    // AccessibleFolderRow objects there.
    return static_cast<AccessibleFolderRow*>(QAccessible::accessibleInterface(id));
}

} // namespace

AccessibleFolderList::AccessibleFolderList(FolderListView& view)
    : QAccessibleWidget(&view, QAccessible::List)
{}

AccessibleFolderList::~AccessibleFolderList()
{
    // Rows have no QObject whose destruction would make Qt drop their interfaces, so they are
    // deleted by id here. A 0 marks a row never asked for.
    for (const QAccessible::Id id : m_rows) {
        if (id)
            QAccessible::deleteAccessibleInterface(id);
    }
}

FolderListView& AccessibleFolderList::view() const
{
    return static_cast<FolderListView&>(*widget());
}

QAccessibleInterface* AccessibleFolderList::child(int index) const
{
    const int count = childCount();
    if (index < 0 || index >= count)
        return nullptr;
    // Rows past the end are gone with a shorter list.
    while (m_rows.size() > static_cast<std::size_t>(count)) {
        // When the list shrinks from 5 rows to 3, the interfaces of rows 4 and 3 are deleted and
        // their slots removed; rows 0 to 2 are checked only when asked for.
        if (m_rows.back())
            QAccessible::deleteAccessibleInterface(m_rows.back());
        m_rows.pop_back();
    }
    // After the loop this can only grow the vector, filling new slots with 0. It must come before
    // the reference below is taken, since growing may move the elements.
    m_rows.resize(static_cast<std::size_t>(count), 0);
    QAccessible::Id& id = m_rows[static_cast<std::size_t>(index)];
    if (id) {
        const AccessibleFolderRow* known = rowInterface(id);
        if (known && known->belongsTo(view(), index))
            return QAccessible::accessibleInterface(id);
        // A row of the list before it was rebuilt: the new row gets a new id, so that no reader
        // keeps the old folder's name for it.
        QAccessible::deleteAccessibleInterface(id);
    }
    // Registering hands the new object to Qt's cache, which owns it until it is deleted by id.
    // Writing through the reference stores the id in the row's slot.
    id = QAccessible::registerAccessibleInterface(new AccessibleFolderRow(view(), index));
    return QAccessible::accessibleInterface(id);
}

int AccessibleFolderList::childCount() const
{
    return view().count();
}

int AccessibleFolderList::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* row = dynamic_cast<const AccessibleFolderRow*>(child);
    // The row is compared with itself, so what this tests is that the interface is still valid and
    // belongs to this view; otherwise the answer is -1.
    return row && row->belongsTo(view(), row->row()) ? row->row() : -1;
}

QAccessibleInterface* AccessibleFolderList::childAt(int x, int y) const
{
    // The point comes in screen coordinates, and indexAt wants the viewport's. A point on no row
    // gives an invalid index and so no child.
    const QModelIndex index = view().indexAt(view().viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface* AccessibleFolderList::focusChild() const
{
    if (!view().hasFocus())
        return nullptr;
    // With no current row this passes -1, which child's range check turns into null.
    return child(view().currentRow());
}

QString AccessibleFolderList::text(QAccessible::Text t) const
{
    // The open folder in full, told as the list takes the focus: its row alone gives only the
    // folder's name and level.
    if (t == QAccessible::Value || t == QAccessible::Description)
        return view().openPath();
    return QAccessibleWidget::text(t);
}

QAccessibleInterface* accessibleFolderList(const QString&, QObject* object)
{
    // Null for other objects lets Qt try its other factories. The cast also fails while only the
    // Qt base class of the view has been built.
    auto* view = dynamic_cast<FolderListView*>(object);
    return view ? new AccessibleFolderList(*view) : nullptr;
}

} // namespace sorvane
