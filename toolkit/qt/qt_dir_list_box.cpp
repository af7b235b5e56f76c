#include "toolkit/qt/qt_dir_list_box.h"

#include "runtime/user_events.h"
#include "toolkit/qt/folder_list_view.h"
#include "toolkit/qt/place_icons.h"
#include "toolkit/qt/qt_text.h"

namespace sorvane {

QtDirListBox::QtDirListBox(const Volumes& volumes, FolderReads& reads, UserEvents& events,
                           QWidget& parent, std::function<void()> openedAgain)
    : DirListBox(volumes, reads), m_events(events), m_openedAgain(std::move(openedAgain)),
      m_view(new FolderListView(&parent))
{
    m_view->setOpenHandler([this](int row) { open(row); });
    QObject::connect(m_view, &QListWidget::itemDoubleClicked, m_view,
                     [this](QListWidgetItem* item) { open(m_view->row(item)); });
    showFolder();
}

void QtDirListBox::showFolder()
{
    const QIcon& openIcon = placeIcon(PlaceIcon::OpenFolder);
    const QIcon& closedIcon = placeIcon(PlaceIcon::ClosedFolder);
    const FolderRows shown = rows();

    m_view->clear();
    m_folders.clear();
    for (const FolderRow& row : shown.rows) {
        m_view->addFolder(displayString(row.text), row.open ? openIcon : closedIcon, row.level);
        m_folders.push_back(row.path);
    }
    m_view->setOpenPath(displayString(Path()));
    m_view->setOpenRow(static_cast<int>(shown.openRow));
}

void QtDirListBox::open(int row)
{
    if (row < 0 || row >= static_cast<int>(m_folders.size()))
        return;
    const NativeString folder = m_folders[static_cast<std::size_t>(row)];
    if (row == m_view->openRow())
        m_events.run(m_openedAgain);
    else
        m_events.run([&] { setPath(folder); });
    // Back on the open folder, also when it could not be left.
    m_view->setOpenRow(m_view->openRow());
}

} // namespace sorvane
