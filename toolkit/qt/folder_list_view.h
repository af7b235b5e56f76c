#pragma once

#include <QListWidget>
#include <functional>

namespace sorvane {

// The folder list's widget: one row per folder, indented by its level in the tree. A click or
// the arrow keys only move the highlight; a double click, or Enter on a row other than the open
// folder, asks for the highlighted row to be opened. A typed letter moves the highlight to the
// next row whose text starts with it. Only while the list has the focus does it tell screen
// readers that a row is focused.
class FolderListView : public QListWidget
{
public:
    // The item data role holding a row's indentation level.
    static constexpr int levelRole = Qt::UserRole;

    explicit FolderListView(QWidget* parent);

    void setOpenHandler(std::function<void(int row)> open) { m_open = std::move(open); }
    void addFolder(const QString& text, const QIcon& icon, int level);
    void setOpenRow(int row);
    int openRow() const { return m_openRow; }
    // The open folder's full path, as a screen reader reads it.
    void setOpenPath(const QString& path) { m_openPath = path; }
    const QString& openPath() const { return m_openPath; }
    // True when Enter would open a folder, rather than press the window's default button.
    bool takesEnter() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void highlightNextStartingWith(const QString& letter);
    void announceCurrentRow();

    std::function<void(int row)> m_open;
    int m_openRow = -1;
    QString m_openPath;
};

} // namespace sorvane
