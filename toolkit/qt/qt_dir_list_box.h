#pragma once

#include "runtime/dir_list_box.h"

#include <functional>

class QWidget;

namespace sorvane {

class FolderListView;
class UserEvents;

// The folder chooser as a list: the drive's root at the top, each folder of the open path below
// it, then the open folder's subfolders. Opening a row sets Path through the dispatcher; opening
// the open folder itself runs openedAgain there instead, which reads the folders afresh.
class QtDirListBox : public DirListBox
{
public:
    QtDirListBox(const Volumes& volumes, FolderReads& reads, UserEvents& events, QWidget& parent,
                 std::function<void()> openedAgain);

    FolderListView& widget() const { return *m_view; }

protected:
    void showFolder() override;

private:
    void open(int row);

    UserEvents& m_events;
    std::function<void()> m_openedAgain;
    FolderListView* m_view;
};

} // namespace sorvane
