#include "runtime/file_list_box.h"

#include "runtime/dir_list_box.h"
#include "system/error.h"
#include "system/file_names.h"
#include "system/listing.h"
#include "system/task_runner.h"

#include <system_error>

namespace sorvane {

namespace {

std::string readFailureOf(const NativeString& folder, const std::system_error& error)
{
    return "Cannot read the files of " + displayPath(folder) + ": " + systemReason(error.code()) +
           ".";
}

} // namespace

FileListBox::FileListBox(const NativeString& workingFolder, TaskRunner& tasks)
    : FileListBox(workingFolder, nativeText("*.*"), tasks)
{}

FileListBox::FileListBox(const NativeString& workingFolder, const NativeString& pattern,
                         TaskRunner& tasks)
    : m_tasks(tasks), m_path(normalFolderPath(workingFolder)), m_pattern(pattern),
      m_readFailure("The files of " + displayPath(m_path) + " have not been read.")
{}

void FileListBox::setPath(const NativeString& folder)
{
    read(normalFolderPath(folder), m_pattern);
}

void FileListBox::setPattern(const NativeString& pattern)
{
    read(m_path, pattern);
}

void FileListBox::refresh()
{
    try {
        m_files = readNames(m_path, m_pattern);
        m_readFailure.clear();
        m_readHasFailed = false;
    } catch (const std::system_error& error) {
        // The names read before may no longer be there, and new ones may be missing.
        m_files = {};
        m_readFailure = readFailureOf(m_path, error);
        m_readHasFailed = true;
        throw Error(m_readFailure);
    }
}

void FileListBox::restorePrevious()
{
    if (!m_previous)
        return;
    m_path = std::move(m_previous->path);
    m_files = std::move(m_previous->files);
    m_readFailure = std::move(m_previous->readFailure);
    m_readHasFailed = m_previous->readHasFailed;
    m_previous.reset();
}

CandidateFiles FileListBox::readNames(const NativeString& folder, const NativeString& pattern)
{
    return m_tasks.run(folderReading(folder), [folder, pattern](TaskProgress& progress) {
        return listCandidateFiles(folder, pattern, &progress);
    });
}

void FileListBox::read(const NativeString& folder, const NativeString& pattern)
{
    CandidateFiles files;
    try {
        files = readNames(folder, pattern);
    } catch (const std::system_error& error) {
        throw Error(readFailureOf(folder, error));
    }
    m_previous =
        Previous{std::move(m_path), std::move(m_files), std::move(m_readFailure), m_readHasFailed};
    m_files = std::move(files);
    m_path = folder;
    m_pattern = pattern;
    m_readFailure.clear();
    m_readHasFailed = false;
}

} // namespace sorvane
