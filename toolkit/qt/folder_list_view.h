#pragma once

#include "runtime/dir_list_box.h"
#include "toolkit/qt/folder_rows_model.h"

#include <QIcon>
#include <QListView>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace sorvane {

// The folder list's widget: one row per folder, indented by its level in the tree. A click or
// the arrow keys only move the highlight; a double click, or Enter on a row other than the open
// folder, asks for the highlighted row to be opened. A typed character moves the highlight to the
// row its search gives. Only while the list has the focus does it tell screen readers that a row
// is focused.
class FolderListView : public QListView
{
public:
    // The item data role holding a row's indentation level.
    static constexpr int levelRole = FolderRowsModel::levelRole;

    explicit FolderListView(QWidget* parent);

    // The row a character typed on the current row highlights, or none.
    using RowSearch = std::function<std::optional<std::size_t>(char32_t typed,
                                                               std::optional<std::size_t> current)>;

    void setOpenHandler(std::function<void(int row)> open) { m_open = std::move(open); }
    void setRowSearch(RowSearch search) { m_search = std::move(search); }
    // Shows the rows, with the open folder's row highlighted and in view; path is the open
    // folder's full path, as a screen reader reads it.
    void setRows(std::vector<FolderRow> rows, int openRow, const QString& path);
    int openRow() const { return m_openRow; }
    const QString& openPath() const { return m_openPath; }
    // Back on the open folder's row.
    void highlightOpenRow();
    // True when Enter would open a folder, rather than press the window's default button.
    bool takesEnter() const;

    int count() const;
    int currentRow() const { return currentIndex().row(); }
    void setCurrentRow(int row);
    const FolderRow& folder(int row) const;
    QString text(int row) const;
    int level(int row) const;
    QIcon icon(int row) const;
    // Where the row is drawn, in the viewport's coordinates.
    QRect rowRect(int row) const;

    // What a key types, unless Ctrl, Alt or Meta is held; the row search takes it in place of
    // Qt's own, which gathers what is typed into a word.
    void keyboardSearch(const QString& typed) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QModelIndex indexOf(int row) const;
    void announceCurrentRow();

    FolderRowsModel* m_rows;
    std::function<void(int row)> m_open;
    RowSearch m_search;
    int m_openRow = -1;
    QString m_openPath;
};

} // namespace sorvane
