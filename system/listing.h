#pragma once

#include "system/native_string.h"

#include <vector>

namespace sorvane {

class TaskProgress;

// Whether a folder list holds the hidden folders, which it leaves out unless the user asks.
enum class HiddenFolders { LeftOut, Listed };

// The names of the subfolders of a folder (links to folders included, hidden ones as asked),
// sorted as people read them (sortNames). Throws std::system_error with the system's reason
// when it cannot be read. Given a task's progress, each entry read is a step of it.
std::vector<NativeString> listSubfolders(const NativeString& folder,
                                         HiddenFolders hidden = HiddenFolders::LeftOut,
                                         TaskProgress* progress = nullptr);

// The candidate files of a folder, and those among them that no playlist line can hold.
struct CandidateFiles
{
    std::vector<NativeString> names;
    // Names holding a carriage return or a line feed, left out of names so that the run can say
    // what it left out.
    std::vector<NativeString> leftOut;
};

// The candidate files of a folder: regular files and links to them whose names match the pattern
// without regard to case; hidden files are left out. Both lists are sorted as people read them
// (sortNames), no limit on the count. Throws std::system_error when the folder cannot be read.
CandidateFiles listCandidateFiles(const NativeString& folder, const NativeString& pattern,
                                  TaskProgress* progress = nullptr);

// A folder's subfolders and its candidate files, both read in one pass over the folder: for the
// controls of a window that stand on the same folder.
struct FolderContents
{
    std::vector<NativeString> subfolders;
    CandidateFiles files;
};

// The subfolders as listSubfolders() lists them and the candidate files as listCandidateFiles()
// does, from one read of the folder. Throws std::system_error when the folder cannot be read.
FolderContents listFolderContents(const NativeString& folder, HiddenFolders hidden,
                                  const NativeString& pattern, TaskProgress* progress = nullptr);

// A file name pattern as a file list takes it: "*" any run, "?" any one character, without
// regard to case; "*.*" matches every name.
bool matchesPattern(NativeStringView name, NativeStringView pattern);

} // namespace sorvane
