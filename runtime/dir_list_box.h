#pragma once

#include "runtime/event_procedure.h"
#include "system/listing.h"
#include "system/volumes.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace sorvane {

class FolderReads;

// One row of a folder chooser.
struct FolderRow
{
    NativeString path; // the folder's full path
    NativeString text; // what the row shows: the folder's name, or the drive's root in full
    int level;         // how many steps it is indented
    bool open;         // the root and each folder down to the open one are open

    friend bool operator==(const FolderRow&, const FolderRow&) = default;
};

// What a folder chooser shows, top to bottom: the drive's root, each folder of the path below it,
// each one step further in, then the open folder's subfolders one step further still.
struct FolderRows
{
    std::vector<FolderRow> rows;
    std::size_t openRow; // the open folder's
};

// What a screen reader says of a row beyond its name: its level in the drive's tree, counted from
// 1 at the root as readers count tree levels, and whether it is the open folder, which after
// arrowing away nothing else marks.
std::string folderRowDescription(int level, bool isOpenFolder);

// The folder chooser: one folder of one drive's tree and the subfolders below it. Setting a new
// path, from code or by the user opening a folder, reads the folder, updates the control and runs
// its change procedure at once; setting the path it already shows runs nothing. A folder that
// cannot be read raises an Error and leaves the control where it was, and so does a read the user
// cancelled (with TaskCancelled). Folders are read as long tasks.
class DirListBox
{
public:
    // Starts on the working folder without reading it: no subfolders until refresh(), so that
    // a window can show before its folders are read.
    DirListBox(const Volumes& volumes, FolderReads& reads);
    virtual ~DirListBox() = default;
    DirListBox(const DirListBox&) = delete;
    DirListBox& operator=(const DirListBox&) = delete;

    const NativeString& Path() const { return m_path; }
    // A full folder path.
    void setPath(const NativeString& folder);
    // A drive text: moves to the folder the system holds as current for that drive.
    void setPathToDrive(const NativeString& drive);

    // Reads the subfolders again, so that folders added or removed since are seen; the path stays
    // and no change procedure runs. Throws Error and keeps the old list when it cannot be read.
    void refresh();

    // Lists the hidden subfolders too, or leaves them out again; the path stays and no change
    // procedure runs. Throws Error and changes nothing when the folder cannot be read.
    void setShowsHidden(bool shown);

    // Puts the chooser back on a folder without running the change procedure: for a cascade that
    // failed after the chooser moved, so that it agrees again with the controls that did not.
    // It does not fail; a folder that cannot be read then shows no subfolders.
    void restorePath(const NativeString& folder);
    // Puts back the subfolders that the last refresh replaced, without reading: for an action the
    // user cancelled after the chooser had been read afresh. Does nothing when that refresh
    // changed nothing or the chooser has moved since, and nothing a second time.
    void restoreSubfolders();

    // The drive whose tree the chooser shows, its root at the top.
    const Volume& volume() const { return m_volume; }
    const std::vector<NativeString>& subfolders() const { return m_subfolders; }
    // The rows that show Path() within its drive's tree.
    FolderRows rows() const;
    // The first of those rows, from the drive's root down to the open folder, the open one last.
    std::vector<FolderRow> openRows() const;
    // The row of subfolders()[index], below the open rows. Built when asked, so that a list of
    // many subfolders needs no full path for each until it is drawn or opened.
    FolderRow subfolderRow(std::size_t index) const;

    void setChangeHandler(std::function<void()> procedure) { m_change.set(std::move(procedure)); }

protected:
    // The toolkit shows rows().
    virtual void showFolder() {}

private:
    FolderRow subfolderRow(std::size_t index, int level) const;
    void relist(HiddenFolders hidden);
    void moveTo(const NativeString& folder, const Volume& volume, const std::string& failure);

    const Volumes& m_volumes;
    FolderReads& m_reads;
    NativeString m_path;
    Volume m_volume;
    std::vector<NativeString> m_subfolders;
    // Where the last move or refresh started, for a cascade that puts the chooser back.
    NativeString m_previousPath;
    std::vector<NativeString> m_previousSubfolders;
    HiddenFolders m_previousHidden = HiddenFolders::LeftOut;
    HiddenFolders m_hidden = HiddenFolders::LeftOut;
    EventProcedure m_change;
};

} // namespace sorvane
