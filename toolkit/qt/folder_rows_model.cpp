/*
 * Keeps the rows in a vector and builds item data from them on request, while setRows replaces
 * them all at once.
 */
#include "toolkit/qt/folder_rows_model.h"

#include "toolkit/qt/place_icons.h"
#include "toolkit/qt/qt_text.h"

namespace sorvane {

void FolderRowsModel::setRows(std::vector<FolderRow> rows)
{
    // The reset must enclose the swap: it makes views drop old indexes and invalidates persistent
    // ones, by which AccessibleFolderRow knows its row is gone.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int FolderRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant FolderRowsModel::data(const QModelIndex& index, int role) const
{
    // Must precede folder(), which indexes the vector unchecked.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const FolderRow& row = folder(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return displayString(row.text);
    case Qt::DecorationRole:
        return placeIcon(row.open ? PlaceIcon::OpenFolder : PlaceIcon::ClosedFolder);
    case levelRole:
        return row.level;
    default:
        return {};
    }
}

} // namespace sorvane
