#pragma once

#include "system/native_string.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace sorvane::test {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const NativeString& native() const { return m_path; }
    // The path of a name inside the folder.
    NativeString operator/(const NativeString& name) const { return joinPath(m_path, name); }

    // Writes a file of these bytes inside the folder; returns its path.
    NativeString write(const NativeString& name, std::string_view bytes = "ID3") const;
    NativeString makeFolder(const NativeString& name) const;

private:
    NativeString m_path;
};

std::string readBytes(const NativeString& path);

} // namespace sorvane::test
