#pragma once

#include "dir_list_box.h"

#include <vector>

class QWidget;

namespace sorvane {

class FolderListView;
class UserEvents;

// The folder chooser as a list: the drive's root at the top, each folder of the open path below
// it, then the open folder's subfolders. Opening a row sets Path through the dispatcher.
class QtDirListBox : public DirListBox
{
public:
    QtDirListBox(const Volumes& volumes, UserEvents& events, QWidget& parent);

    FolderListView& widget() const { return *m_view; }

protected:
    void showFolder() override;

private:
    void open(int row);

    UserEvents& m_events;
    FolderListView* m_view;
    // The full native path of each row; the rows' texts are for display only.
    std::vector<NativeString> m_folders;
};

} // namespace sorvane
