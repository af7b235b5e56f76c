#pragma once

#include "system/listing.h"
#include "system/native_string.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace sorvane {

class FolderReads;

// The file list: the candidate files of one folder that match its pattern. It reads the folder
// only when its path or pattern is set or it is asked to read it afresh, never by itself, as a
// long task. A folder that could not be read leaves the list unread, which is not an empty list:
// it holds no names and knows why.
class FileListBox
{
public:
    // Starts on the working folder with the pattern "*.*", unread until refresh() reads it.
    FileListBox(const NativeString& workingFolder, FolderReads& reads);
    // Starts on the working folder with the given pattern, unread until refresh() reads it, so
    // that a window can show before its folder is read.
    FileListBox(const NativeString& workingFolder, const NativeString& pattern, FolderReads& reads);
    virtual ~FileListBox() = default;
    FileListBox(const FileListBox&) = delete;
    FileListBox& operator=(const FileListBox&) = delete;

    const NativeString& Path() const { return m_path; }
    // Reads the folder; throws Error and keeps the old folder and list when it cannot be read,
    // and TaskCancelled when the user cancelled the read.
    void setPath(const NativeString& folder);
    // Reads the folder again, so that files added or removed since are seen. When it cannot be
    // read, the list is left unread and Error is thrown.
    void refresh();

    // Puts the list back as it stood before its last read (setPath, setPattern or refresh),
    // without reading: for an action the user cancelled after the list had changed. Does nothing
    // when that read changed nothing, and nothing a second time.
    void restorePrevious();

    const NativeString& Pattern() const { return m_pattern; }
    void setPattern(const NativeString& pattern);

    std::size_t ListCount() const { return m_names->size(); }
    const NativeString& List(std::size_t index) const { return m_names->at(index); }
    const std::vector<NativeString>& names() const { return *m_names; }
    // The names as they are now, never to change: a read afterwards makes a list of its own, so
    // that whoever holds these, as a run does, keeps them without a copy.
    const std::shared_ptr<const std::vector<NativeString>>& namesAsRead() const { return m_names; }
    // The files that match but are not listed, since their names hold a line break that no
    // playlist line can hold; sorted as the list is.
    const std::vector<NativeString>& leftOut() const { return m_leftOut; }

    // True when Path() has not been read whole: its first read has not ended yet (cancelled), or
    // the last read failed, which readHasFailed() tells apart; readFailure() then tells why.
    bool isUnread() const { return !m_readFailure.empty(); }
    bool readHasFailed() const { return m_readHasFailed; }
    const std::string& readFailure() const { return m_readFailure; }

private:
    struct Names
    {
        std::shared_ptr<const std::vector<NativeString>> listed;
        std::vector<NativeString> leftOut;
    };

    void read(const NativeString& folder, const NativeString& pattern);
    Names readNames(const NativeString& folder, const NativeString& pattern);
    // Keeps the list as it stands for restorePrevious(), before a read changes it.
    void keepPrevious();
    void keep(Names names);

    FolderReads& m_reads;
    NativeString m_path;
    NativeString m_pattern;
    std::shared_ptr<const std::vector<NativeString>> m_names;
    std::vector<NativeString> m_leftOut;
    std::string m_readFailure;
    bool m_readHasFailed = false;
    // As it stood before the last read, unless that read changed nothing.
    struct Previous
    {
        NativeString path;
        NativeString pattern;
        Names names;
        std::string readFailure;
        bool readHasFailed;
    };
    std::optional<Previous> m_previous;
};

} // namespace sorvane
