/*
 * Shows the drive's root, the folders of the open path and the open folder's subfolders as one
 * list. Each rebuild fills the view and m_folders in step, so that a row number finds its native
 * path. Opening a row looks the path up there and sets it through the user events.
 */
#include "qt_dir_list_box.h"

#include "folder_list_view.h"
#include "place_icons.h"
#include "qt_text.h"
#include "user_events.h"

namespace sorvane {

namespace {

// The folder names that lead from the drive's root down to the folder.
std::vector<NativeString> foldersBelowRoot(const NativeString& folder, const NativeString& root)
{
    std::vector<NativeString> names;
    if (!folderIsWithin(folder, root))
        return names;
    // With root "/media/usb" and folder "/media/usb/rock/live" this starts at the separator before
    // "rock", skips it and yields "rock" and "live". A folder equal to the root yields no names.
    std::size_t start = root.size();
    while (start < folder.size()) {
        if (folder[start] == pathSeparator) {
            ++start;
            continue;
        }
        std::size_t end = folder.find(pathSeparator, start);
        if (end == NativeString::npos)
            end = folder.size();
        names.push_back(folder.substr(start, end - start));
        start = end;
    }
    return names;
}

} // namespace

QtDirListBox::QtDirListBox(const Volumes& volumes, TaskRunner& tasks, UserEvents& events,
                           QWidget& parent, std::function<void()> openedAgain)
    : DirListBox(volumes, tasks), m_events(events), m_openedAgain(std::move(openedAgain)),
      m_view(new FolderListView(&parent))
{
    m_view->setOpenHandler([this](int row) { open(row); });
    QObject::connect(m_view, &QListWidget::itemDoubleClicked, m_view,
                     [this](QListWidgetItem* item) { open(m_view->row(item)); });
    // The first fill belongs here: a virtual call from the base constructor would not reach this
    // override, and m_view must exist.
    showFolder();
}

void QtDirListBox::showFolder()
{
    const QIcon& openIcon = placeIcon(PlaceIcon::OpenFolder);
    const QIcon& closedIcon = placeIcon(PlaceIcon::ClosedFolder);
    const NativeString& root = volume().mountPoint;

    m_view->clear();
    m_folders.clear();
    m_view->addFolder(displayString(root), openIcon, 0);
    m_folders.push_back(root);
    NativeString folder = root;
    for (const NativeString& name : foldersBelowRoot(Path(), root)) {
        folder = joinPath(folder, name);
        m_view->addFolder(displayString(name), openIcon, static_cast<int>(m_folders.size()));
        m_folders.push_back(folder);
    }
    // The last row so far is the open folder. Two folders below the root make three rows, so
    // openRow is 2 and the subfolders are added at level 3.
    const int openRow = static_cast<int>(m_folders.size()) - 1;
    for (const NativeString& name : subfolders()) {
        m_view->addFolder(displayString(name), closedIcon, openRow + 1);
        m_folders.push_back(joinPath(Path(), name));
    }
    m_view->setOpenPath(displayString(Path()));
    m_view->setOpenRow(openRow);
}

void QtDirListBox::open(int row)
{
    if (row < 0 || row >= static_cast<int>(m_folders.size()))
        return;
    // A copy, because showFolder clears m_folders and a reference into it would dangle if the list
    // were rebuilt during setPath.
    const NativeString folder = m_folders[static_cast<std::size_t>(row)];
    // Opening the folder that is already open leaves the path alone and runs the separate handler.
    if (row == m_view->openRow())
        m_events.run(m_openedAgain);
    else
        m_events.run([&] { setPath(folder); });
    // Back on the open folder, also when it could not be left.
    m_view->setOpenRow(m_view->openRow());
}

} // namespace sorvane
