#pragma once

#include "system/native_string.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace sorvane {

// The names a request lists: one reading of a folder that never changes, shared rather than
// copied, since a folder may hold a million. The file list hands out the very names it holds, and
// a run given up on keeps them for as long as its task goes on, whatever the list reads after.
class FileNameList
{
public:
    FileNameList() = default;
    FileNameList(std::shared_ptr<const std::vector<NativeString>> names) : m_names(std::move(names))
    {}
    FileNameList(std::vector<NativeString> names)
        : m_names(std::make_shared<const std::vector<NativeString>>(std::move(names)))
    {}
    FileNameList(std::initializer_list<NativeString> names)
        : FileNameList(std::vector<NativeString>(names))
    {}

    const std::vector<NativeString>& all() const { return m_names ? *m_names : none(); }
    std::size_t size() const { return all().size(); }
    bool empty() const { return all().empty(); }
    const NativeString& operator[](std::size_t index) const { return all()[index]; }
    auto begin() const { return all().begin(); }
    auto end() const { return all().end(); }

private:
    static const std::vector<NativeString>& none()
    {
        static const std::vector<NativeString> empty;
        return empty;
    }

    std::shared_ptr<const std::vector<NativeString>> m_names;
};

// The user's choices at the moment Generate is pressed, as the main window reads them.
struct PlaylistRequest
{
    NativeString SourceDrive;
    NativeString SourceFolder;
    FileNameList FileNames; // in the file list's order, names without folder
    NativeString TargetDrive;
    NativeString TargetFolder;
    NativeString PlaylistName; // as typed, untrimmed
};

} // namespace sorvane
