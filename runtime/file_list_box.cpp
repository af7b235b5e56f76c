/*
 * Holds the matching file names of one folder, along with the state before the last read so that
 * it can be put back. Changing the path or pattern goes through read(), which alters nothing
 * unless the new folder could be read; refresh() instead empties the list on a read failure, since
 * the old names can no longer be relied on. Both save the old state with keepPrevious() and then
 * install the new one with keep().
 */
#include "runtime/file_list_box.h"

#include "runtime/dir_list_box.h"
#include "runtime/folder_reads.h"
#include "system/error.h"
#include "system/file_names.h"
#include "system/listing.h"

#include <memory>
#include <system_error>
#include <utility>

namespace sorvane {

namespace {

const std::shared_ptr<const std::vector<NativeString>>& noNames()
{
    static const auto none = std::make_shared<const std::vector<NativeString>>();
    return none;
}

std::string readFailureOf(const NativeString& folder, const std::system_error& error)
{
    return "Cannot read the files of " + displayPath(folder) + ": " + systemReason(error.code()) +
           ".";
}

} // namespace

FileListBox::FileListBox(const NativeString& workingFolder, FolderReads& reads)
    : FileListBox(workingFolder, nativeText("*.*"), reads)
{}

// A non-empty m_readFailure is what marks the list as unread, so it starts with a message while
// m_readHasFailed stays false: not read yet, as opposed to failed.
FileListBox::FileListBox(const NativeString& workingFolder, const NativeString& pattern,
                         FolderReads& reads)
    : m_reads(reads), m_path(normalFolderPath(workingFolder)), m_pattern(pattern),
      m_names(noNames()),
      m_readFailure("The files of " + displayPath(m_path) + " have not been read.")
{
    m_reads.expectFiles(m_pattern);
}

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
    // Dropped before the read, so that an exception the handler below does not catch leaves the
    // list as it was and restorePrevious() with nothing to do.
    m_previous.reset();
    Names names;
    try {
        names = readNames(m_path, m_pattern);
    } catch (const std::system_error& error) {
        keepPrevious();
        // The names read before may no longer be there, and new ones may be missing.
        keep({noNames(), {}});
        m_readFailure = readFailureOf(m_path, error);
        m_readHasFailed = true;
        throw Error(m_readFailure);
    }
    keepPrevious();
    keep(std::move(names));
    m_readFailure.clear();
    m_readHasFailed = false;
}

void FileListBox::restorePrevious()
{
    if (!m_previous)
        return;
    m_path = std::move(m_previous->path);
    m_pattern = std::move(m_previous->pattern);
    m_reads.expectFiles(m_pattern);
    keep(std::move(m_previous->names));
    m_readFailure = std::move(m_previous->readFailure);
    m_readHasFailed = m_previous->readHasFailed;
    m_previous.reset();
}

FileListBox::Names FileListBox::readNames(const NativeString& folder, const NativeString& pattern)
{
    CandidateFiles files = m_reads.candidateFiles(folder, pattern);
    return {std::make_shared<const std::vector<NativeString>>(std::move(files.names)),
            std::move(files.leftOut)};
}

void FileListBox::keepPrevious()
{
    // Moves the names and the failure text out, which leaves m_names null, so a caller must follow
    // with keep() and set m_readFailure anew. Path and pattern are copied because refresh() goes
    // on using them.
    m_previous = Previous{m_path, m_pattern, Names{std::move(m_names), std::move(m_leftOut)},
                          std::move(m_readFailure), m_readHasFailed};
}

void FileListBox::keep(Names names)
{
    m_names = std::move(names.listed);
    m_leftOut = std::move(names.leftOut);
}

void FileListBox::read(const NativeString& folder, const NativeString& pattern)
{
    m_previous.reset();
    Names names;
    try {
        names = readNames(folder, pattern);
    } catch (const std::system_error& error) {
        // Only m_previous has changed by now, so the old folder, pattern and names stay in place.
        throw Error(readFailureOf(folder, error));
    }
    keepPrevious();
    keep(std::move(names));
    m_path = folder;
    m_pattern = pattern;
    // Told only after the read succeeded, so that shared folder reads go on fetching names for the
    // pattern this list really has.
    m_reads.expectFiles(m_pattern);
    m_readFailure.clear();
    m_readHasFailed = false;
}

} // namespace sorvane
