/*
 * Keeps a folder, a pattern and the names found for them in step. Both setters go through one read
 * that replaces all three, while construction fills the list directly and tolerates a folder that
 * cannot be read.
 */
#include "file_list_box.h"

#include "dir_list_box.h"
#include "error.h"
#include "listing.h"

#include <system_error>

namespace sorvane {

FileListBox::FileListBox(const NativeString& workingFolder)
    : FileListBox(workingFolder, nativeText("*.*"))
{}

FileListBox::FileListBox(const NativeString& workingFolder, const NativeString& pattern)
    : m_path(normalFolderPath(workingFolder)), m_pattern(pattern)
{
    // Like the folder chooser, an unreadable working folder starts as an empty list.
    try {
        m_names = listCandidateFiles(m_path, m_pattern);
    } catch (const std::system_error&) {
    }
}

void FileListBox::setPath(const NativeString& folder)
{
    read(normalFolderPath(folder), m_pattern);
}

void FileListBox::setPattern(const NativeString& pattern)
{
    read(m_path, pattern);
}

void FileListBox::read(const NativeString& folder, const NativeString& pattern)
{
    try {
        m_names = listCandidateFiles(folder, pattern);
    } catch (const std::system_error& error) {
        throw Error("Cannot read the files of " + displayText(folder) + ": " +
                    systemReason(error.code()) + ".");
    }
    // Reached only once the names were read, so a failure leaves the old folder, pattern and list
    // together.
    m_path = folder;
    m_pattern = pattern;
}

} // namespace sorvane
