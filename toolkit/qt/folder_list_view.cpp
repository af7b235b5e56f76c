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

} // namespace

FolderListView::FolderListView(QWidget* parent)
    : QListView(parent), m_rows(new FolderRowsModel(this))
{
    useAccessibleInterface<AccessibleFolderList>(*this, accessibleFolderList);
    setModel(m_rows);
    setItemDelegate(new IndentingDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows of one height, so that a long list is laid out without asking each row its size.
    setUniformItemSizes(true);
    QObject::connect(this, &QAbstractItemView::doubleClicked, this,
                     [this](const QModelIndex& index) {
                         if (m_open && index.isValid())
                             m_open(index.row());
                     });
}

void FolderListView::setRows(std::vector<FolderRow> rows, int openRow, const QString& path)
{
    m_rows->setRows(std::move(rows));
    m_openPath = path;
    m_openRow = openRow;
    highlightOpenRow();
}

void FolderListView::highlightOpenRow()
{
    setCurrentRow(m_openRow);
}

int FolderListView::count() const
{
    return m_rows->rowCount();
}

void FolderListView::setCurrentRow(int row)
{
    const QModelIndex index = indexOf(row);
    setCurrentIndex(index);
    if (index.isValid())
        scrollTo(index);
}

const FolderRow& FolderListView::folder(int row) const
{
    return m_rows->folder(row);
}

QString FolderListView::text(int row) const
{
    return indexOf(row).data(Qt::DisplayRole).toString();
}

int FolderListView::level(int row) const
{
    return indexOf(row).data(levelRole).toInt();
}

QIcon FolderListView::icon(int row) const
{
    return indexOf(row).data(Qt::DecorationRole).value<QIcon>();
}

QRect FolderListView::rowRect(int row) const
{
    return visualRect(indexOf(row));
}

QModelIndex FolderListView::indexOf(int row) const
{
    return m_rows->index(row, 0);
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
    QListView::keyPressEvent(event);
}

void FolderListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Qt's list view tells screen readers that the new current row has the focus even when the
    // list has not: a list moved by another control would take a reader's focus away from it.
    if (hasFocus())
        QListView::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous);
}

void FolderListView::focusInEvent(QFocusEvent* event)
{
    QListView::focusInEvent(event);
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

void FolderListView::keyboardSearch(const QString& typed)
{
    const QList<uint> characters = typed.toUcs4();
    if (!m_search || characters.size() != 1)
        return;
    const int current = currentRow();
    const std::optional<std::size_t> row =
        m_search(characters.front(),
                 current >= 0 ? std::optional(static_cast<std::size_t>(current)) : std::nullopt);
    if (row)
        setCurrentRow(static_cast<int>(*row));
}

} // namespace sorvane
