#include "toolkit/qt/folder_list_view.h"

#include "toolkit/qt/accessible_factory.h"
#include "toolkit/qt/accessible_folder_list.h"
#include "toolkit/qt/enter_key.h"

#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace sorvane {

namespace {

constexpr int indentStep = 8;

// Shifts each row right by its level, so that the highlight covers only the folder's own entry.
class IndentingDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyleOptionViewItem indented = option;
        indented.rect.setLeft(option.rect.left() + indentOf(index));
        QStyledItemDelegate::paint(painter, indented, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(indentOf(index), 0);
    }

private:
    static int indentOf(const QModelIndex& index)
    {
        return index.data(FolderListView::levelRole).toInt() * indentStep;
    }
};

bool isTypedLetter(const QKeyEvent& key)
{
    const auto modifiers = key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    return modifiers == Qt::NoModifier && key.text().size() == 1 && key.text().front().isPrint() &&
           !key.text().front().isSpace();
}

} // namespace

FolderListView::FolderListView(QWidget* parent) : QListWidget(parent)
{
    useAccessibleInterface<AccessibleFolderList>(*this, accessibleFolderList);
    setItemDelegate(new IndentingDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
}

void FolderListView::addFolder(const QString& text, const QIcon& icon, int level)
{
    auto* item = new QListWidgetItem(icon, text, this);
    item->setData(levelRole, level);
}

void FolderListView::setOpenRow(int row)
{
    m_openRow = row;
    setCurrentRow(row);
    if (QListWidgetItem* open = item(row))
        scrollToItem(open);
}

bool FolderListView::takesEnter() const
{
    return currentRow() >= 0 && currentRow() != m_openRow;
}

void FolderListView::keyPressEvent(QKeyEvent* event)
{
    if (isEnter(*event)) {
        if (!takesEnter()) {
            event->ignore();
            return;
        }
        if (m_open)
            m_open(currentRow());
        return;
    }
    if (isTypedLetter(*event)) {
        highlightNextStartingWith(event->text());
        return;
    }
    QListWidget::keyPressEvent(event);
}

void FolderListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Qt's list view tells screen readers that the new current row has the focus even when the
    // list has not: a list moved by another control would take a reader's focus away from it.
    if (hasFocus())
        QListWidget::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous);
}

void FolderListView::focusInEvent(QFocusEvent* event)
{
    QListWidget::focusInEvent(event);
    // Qt tells screen readers of the list's focus once this returns; the current row follows it,
    // so that a reader lands on the row and reads it with its place in the list.
    QMetaObject::invokeMethod(
        this, [this] { announceCurrentRow(); }, Qt::QueuedConnection);
}

void FolderListView::announceCurrentRow()
{
    if (!hasFocus() || currentRow() < 0 || !QAccessible::isActive())
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(currentRow());
    QAccessible::updateAccessibility(&focus);
}

void FolderListView::highlightNextStartingWith(const QString& letter)
{
    const int rows = count();
    for (int step = 1; step <= rows; ++step) {
        const int row = (currentRow() + step) % rows;
        if (item(row)->text().startsWith(letter, Qt::CaseInsensitive)) {
            setCurrentRow(row);
            scrollToItem(item(row));
            return;
        }
    }
}

} // namespace sorvane
