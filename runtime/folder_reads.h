#pragma once

#include "system/listing.h"
#include "system/native_string.h"
#include "system/task_runner.h"

#include <vector>

namespace sorvane {

// Reads folders for the folder and file lists of one window, as long tasks the user may cancel.
// Within one action of the tasks (the window's first read of its folders, a user's event) a
// folder is read once, for its subfolders and its candidate files together, and every list that
// shows it takes its part of that read: at start all three of Main's lists stand on the working
// folder, and opening a folder in Dir1 moves File1 and Dir2 there too. The next action reads
// afresh, so that F5 and a folder opened again see what changed since.
class FolderReads
{
public:
    explicit FolderReads(TaskRunner& tasks) : m_tasks(tasks) {}
    FolderReads(const FolderReads&) = delete;
    FolderReads& operator=(const FolderReads&) = delete;

    // The pattern of the window's file list, so that a folder chooser's read brings its names.
    void expectFiles(const NativeString& pattern) { m_pattern = pattern; }

    // Throw std::system_error when the folder cannot be read, TaskCancelled when the user
    // cancelled the read or the action it belongs to.
    std::vector<NativeString> subfolders(const NativeString& folder, HiddenFolders hidden);
    CandidateFiles candidateFiles(const NativeString& folder, const NativeString& pattern);

private:
    struct Read
    {
        NativeString folder;
        HiddenFolders hidden;
        NativeString pattern;
        FolderContents contents;
        bool filesTaken = false;
    };

    // Whether a read may be shared: a task action is under way, and not cancelled. Lets go of the
    // reads of an action before.
    bool joinAction();
    template <typename Fits> Read* find(Fits fits);
    // Reads the folder for this action, in place of any read of it before.
    Read& readNow(const NativeString& folder, HiddenFolders hidden, const NativeString& pattern);

    TaskRunner& m_tasks;
    NativeString m_pattern;
    // The hidden folders as a chooser last asked for them, for a file list's read to bring.
    HiddenFolders m_hidden = HiddenFolders::LeftOut;
    // The reads of the action under way, or of the last one.
    TaskRunner::ActionNumber m_action = TaskRunner::noAction;
    std::vector<Read> m_reads;
};

} // namespace sorvane
