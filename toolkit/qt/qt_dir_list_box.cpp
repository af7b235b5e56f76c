/*
 * Shows the folder rows in a list view and turns a row opened there into a change of Path or a
 * call of openedAgain, both run through the dispatcher.
 */
#include "toolkit/qt/qt_dir_list_box.h"

#include "runtime/folder_row_search.h"
#include "runtime/user_events.h"
#include "toolkit/qt/folder_list_view.h"
#include "toolkit/qt/qt_text.h"

namespace sorvane {

QtDirListBox::QtDirListBox(const Volumes& volumes, FolderReads& reads, UserEvents& events,
                           QWidget& parent, std::function<void()> openedAgain)
    : DirListBox(volumes, reads), m_events(events), m_openedAgain(std::move(openedAgain)),
      m_view(new FolderListView(&parent))
{
    m_view->setOpenHandler([this](int row) { open(row); });
    m_view->setRowSearch([this](char32_t typed, std::optional<std::size_t> current) {
        return rowStartingWith(*this, typed, current);
    });
    // While the base class is being constructed its virtual calls cannot reach this override, so
    // the first filling is done here, once the view exists.
    showFolder();
}

void QtDirListBox::showFolder()
{
    FolderRows shown = rows();
    m_view->setRows(std::move(shown.rows), static_cast<int>(shown.openRow), displayString(Path()));
}

void QtDirListBox::open(int row)
{
    // The row is used as an index below, so one outside the view's present rows is dropped.
    if (row < 0 || row >= m_view->count())
        return;
    // A copy: opening it replaces the rows.
    const NativeString folder = m_view->folder(row).path;
    if (row == m_view->openRow())
        m_events.run(m_openedAgain);
    else
        m_events.run([&] { setPath(folder); });
    // Back on the open folder, also when it could not be left.
    m_view->highlightOpenRow();
}

} // namespace sorvane
