#pragma once

#include "native_string.h"

#include <cstddef>
#include <vector>

namespace sorvane {

// The file list: the candidate files of one folder that match its pattern. It reads the folder
// only when its path or pattern is set, never by itself.
class FileListBox
{
public:
    // Starts on the working folder with the pattern "*.*".
    explicit FileListBox(const NativeString& workingFolder);
    // Starts on the working folder with the given pattern, reading the folder once.
    FileListBox(const NativeString& workingFolder, const NativeString& pattern);
    virtual ~FileListBox() = default;
    FileListBox(const FileListBox&) = delete;
    FileListBox& operator=(const FileListBox&) = delete;

    const NativeString& Path() const { return m_path; }
    // Reads the folder; throws Error and keeps the old list when it cannot be read.
    void setPath(const NativeString& folder);

    const NativeString& Pattern() const { return m_pattern; }
    void setPattern(const NativeString& pattern);

    std::size_t ListCount() const { return m_names.size(); }
    const NativeString& List(std::size_t index) const { return m_names.at(index); }
    const std::vector<NativeString>& names() const { return m_names; }

private:
    void read(const NativeString& folder, const NativeString& pattern);

    NativeString m_path;
    NativeString m_pattern;
    std::vector<NativeString> m_names;
};

} // namespace sorvane
