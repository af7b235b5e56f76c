#include "runtime/folder_reads.h"

#include "system/task_runner.h"

#include <algorithm>
#include <utility>

namespace sorvane {

std::vector<NativeString> FolderReads::subfolders(const NativeString& folder, HiddenFolders hidden)
{
    m_hidden = hidden;
    if (!joinAction())
        return m_tasks.run(folderReading(folder), [folder, hidden](TaskProgress& progress) {
            return listSubfolders(folder, hidden, &progress);
        });
    Read* read =
        find([&](const Read& each) { return each.folder == folder && each.hidden == hidden; });
    return (read ? *read : readNow(folder, hidden, m_pattern)).contents.subfolders;
}

CandidateFiles FolderReads::candidateFiles(const NativeString& folder, const NativeString& pattern)
{
    if (!joinAction())
        return m_tasks.run(folderReading(folder), [folder, pattern](TaskProgress& progress) {
            return listCandidateFiles(folder, pattern, &progress);
        });
    Read* read = find([&](const Read& each) {
        return each.folder == folder && each.pattern == pattern && !each.filesTaken;
    });
    if (!read)
        read = &readNow(folder, m_hidden, pattern);
    // Handed over rather than copied: a folder may hold a million names. A second file list on
    // the folder reads it again.
    read->filesTaken = true;
    return std::move(read->contents.files);
}

bool FolderReads::joinAction()
{
    const TaskRunner::ActionNumber action = m_tasks.currentAction();
    if (action != m_action) {
        // Another action's reads: the folders may have changed since.
        m_reads.clear();
        m_action = action;
    }
    if (action == TaskRunner::noAction)
        return false;
    // A read the user cancelled ends the whole action, even where an earlier read would serve.
    m_tasks.checkActionCancelled();
    return true;
}

template <typename Fits> FolderReads::Read* FolderReads::find(Fits fits)
{
    const auto found = std::find_if(m_reads.begin(), m_reads.end(), fits);
    return found == m_reads.end() ? nullptr : &*found;
}

FolderReads::Read& FolderReads::readNow(const NativeString& folder, HiddenFolders hidden,
                                        const NativeString& pattern)
{
    FolderContents contents =
        m_tasks.run(folderReading(folder), [folder, hidden, pattern](TaskProgress& progress) {
            return listFolderContents(folder, hidden, pattern, &progress);
        });
    std::erase_if(m_reads, [&](const Read& read) { return read.folder == folder; });
    return m_reads.emplace_back(Read{folder, hidden, pattern, std::move(contents)});
}

} // namespace sorvane
