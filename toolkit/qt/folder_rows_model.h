#pragma once

#include "runtime/dir_list_box.h"

#include <QAbstractListModel>
#include <vector>

namespace sorvane {

// A folder chooser's rows as a list model: each row's text, icon and level are made only as the
// view asks for them, so that a folder of a hundred thousand subfolders costs the window no more
// than the rows it shows.
class FolderRowsModel : public QAbstractListModel
{
public:
    // The item data role holding a row's indentation level.
    static constexpr int levelRole = Qt::UserRole;

    using QAbstractListModel::QAbstractListModel;

    void setRows(std::vector<FolderRow> rows);
    const FolderRow& folder(int row) const { return m_rows[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<FolderRow> m_rows;
};

} // namespace sorvane
