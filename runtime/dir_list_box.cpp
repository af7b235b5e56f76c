/*
 * Holds one open folder, its drive and its subfolders' names, and builds the indented rows from
 * them on request. setPath() and setPathToDrive() go through moveTo(), refresh() and
 * setShowsHidden() through relist(); both read into a local list first, so a failed or cancelled
 * read leaves the shown folder alone. Each keeps what it replaced in one shared slot, from which
 * restorePath() and restoreSubfolders() can undo the last step without reading. Only moveTo() runs
 * the change procedure, and only when the path differs.
 */
#include "runtime/dir_list_box.h"

#include "runtime/folder_reads.h"
#include "system/error.h"
#include "system/file_names.h"
#include "system/listing.h"
#include "system/task_progress.h"

#include <system_error>
#include <utility>
#include <vector>

namespace sorvane {

namespace {

// The folder names that lead from the drive's root down to the folder.
std::vector<NativeString> foldersBelowRoot(const NativeString& folder, const NativeString& root)
{
    // Where the separator is "/", root "/" and folder "/home/ann" start the scan at 1 and give
    // "home", then "ann". A root without a closing separator works too, since separators are
    // skipped; the root itself gives no names.
    std::vector<NativeString> names;
    if (!folderIsWithin(folder, root))
        return names;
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

std::string folderRowDescription(int level, bool isOpenFolder)
{
    const std::string levelText = "level " + std::to_string(level + 1);
    return isOpenFolder ? "open, " + levelText : levelText;
}

// m_path is declared before m_volume, so it is already set when volumeOf() reads it; swapping the
// two members would break this.
DirListBox::DirListBox(const Volumes& volumes, FolderReads& reads)
    : m_volumes(volumes), m_reads(reads), m_path(normalFolderPath(volumes.workingFolder())),
      m_volume(volumes.volumeOf(m_path))
{}

FolderRows DirListBox::rows() const
{
    FolderRows shown{openRows(), 0};
    // openRows() holds at least the root, so this cannot wrap below zero.
    shown.openRow = shown.rows.size() - 1;
    // Open rows take levels 0 to n - 1, so three of them put the subfolders at level 3.
    const int below = static_cast<int>(shown.rows.size());
    shown.rows.reserve(shown.rows.size() + m_subfolders.size());
    for (std::size_t index = 0; index < m_subfolders.size(); ++index)
        shown.rows.push_back(subfolderRow(index, below));
    return shown;
}

std::vector<FolderRow> DirListBox::openRows() const
{
    const NativeString& root = m_volume.mountPoint;
    std::vector<FolderRow> open{{root, root, 0, true}};
    NativeString folder = root;
    for (const NativeString& name : foldersBelowRoot(m_path, root)) {
        folder = joinPath(folder, name);
        open.push_back({folder, name, static_cast<int>(open.size()), true});
    }
    return open;
}

FolderRow DirListBox::subfolderRow(std::size_t index) const
{
    // The names below the root plus one for the root's own row: the same level rows() gives.
    return subfolderRow(index,
                        static_cast<int>(foldersBelowRoot(m_path, m_volume.mountPoint).size()) + 1);
}

FolderRow DirListBox::subfolderRow(std::size_t index, int level) const
{
    const NativeString& name = m_subfolders.at(index);
    return {joinPath(m_path, name), name, level, false};
}

void DirListBox::setPath(const NativeString& folder)
{
    const NativeString path = normalFolderPath(folder);
    if (path == m_path)
        return;
    if (rootLength(path) == 0)
        throw Error("Cannot open the folder " + displayPath(folder) + ": it is not a full path.");
    const Volume volume =
        folderIsWithin(path, m_volume.mountPoint) ? m_volume : m_volumes.volumeOf(path);
    moveTo(path, volume, "Cannot open the folder " + displayPath(path));
}

void DirListBox::setPathToDrive(const NativeString& drive)
{
    const auto volume = m_volumes.find(drive);
    if (!volume)
        throw Error(displayText(drive) + " cannot be read: it is no longer mounted.");
    moveTo(normalFolderPath(m_volumes.currentFolder(*volume)), *volume,
           displayText(drive) + " cannot be read");
}

void DirListBox::refresh()
{
    relist(m_hidden);
}

void DirListBox::setShowsHidden(bool shown)
{
    const HiddenFolders hidden = shown ? HiddenFolders::Listed : HiddenFolders::LeftOut;
    if (hidden != m_hidden)
        relist(hidden);
}

void DirListBox::relist(HiddenFolders hidden)
{
    // A read that changes nothing leaves nothing to put back.
    m_previousPath.clear();
    m_previousSubfolders.clear();
    std::vector<NativeString> subfolders;
    try {
        subfolders = m_reads.subfolders(m_path, hidden);
    } catch (const std::system_error& error) {
        throw Error("Cannot read the folder " + displayPath(m_path) + ": " +
                    systemReason(error.code()) + ".");
    }
    // Reached only after a good read. Storing the present path marks the slot as a relist's, which
    // restoreSubfolders() checks.
    m_previousPath = m_path;
    m_previousSubfolders = std::exchange(m_subfolders, std::move(subfolders));
    m_previousHidden = std::exchange(m_hidden, hidden);
    showFolder();
}

void DirListBox::restoreSubfolders()
{
    // After a move to another folder the slot names the folder that was left, so that move is not
    // undone here.
    if (m_previousPath != m_path)
        return;
    m_subfolders = std::move(m_previousSubfolders);
    m_hidden = m_previousHidden;
    m_previousPath.clear();
    m_previousSubfolders.clear();
    showFolder();
}

void DirListBox::restorePath(const NativeString& folder)
{
    const NativeString path = normalFolderPath(folder);
    if (path == m_path)
        return;
    try {
        if (!folderIsWithin(path, m_volume.mountPoint))
            m_volume = m_volumes.volumeOf(path);
    } catch (const Error&) {
        // Drives that can no longer be read: the chooser keeps the drive it has.
    }
    // Back where the last move started, the folders read there still hold: nothing is read,
    // so that a cascade given up on a drive that stopped answering does not wait for it again.
    if (path == m_previousPath) {
        // The held list fits the present m_hidden: a relist since the move would have replaced or
        // cleared m_previousPath and led to the read below.
        m_subfolders = std::move(m_previousSubfolders);
        m_previousPath.clear();
    } else {
        try {
            m_subfolders = m_reads.subfolders(path, m_hidden);
        } catch (const std::system_error&) {
            m_subfolders.clear();
        } catch (const TaskCancelled&) {
            m_subfolders.clear();
        }
    }
    m_path = path;
    showFolder();
}

void DirListBox::moveTo(const NativeString& folder, const Volume& volume,
                        const std::string& failure)
{
    // The drive counts too: the same path on another volume is read again, though the change
    // procedure then does not run.
    if (folder == m_path && volume == m_volume)
        return;
    std::vector<NativeString> subfolders;
    try {
        subfolders = m_reads.subfolders(folder, m_hidden);
    } catch (const std::system_error& error) {
        throw Error(failure + ": " + systemReason(error.code()) + ".");
    }
    const bool pathChanged = folder != m_path;
    m_previousPath = std::move(m_path);
    m_previousSubfolders = std::move(m_subfolders);
    m_path = folder;
    m_volume = volume;
    m_subfolders = std::move(subfolders);
    showFolder();
    // Last, so that the procedure sees the chooser fully moved. If it throws, the chooser stays on
    // the new folder until restorePath() puts it back.
    if (pathChanged)
        m_change.run();
}

} // namespace sorvane
