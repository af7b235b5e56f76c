#pragma once

#include "system/native_string.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace sorvane::test {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    NativeString native() const { return m_path.native(); }

    // Writes a file (folders on the way are made), relative to the folder and given as UTF-8 text
    // with "/" between its parts; returns its path. Without content it holds an MP3 file's first
    // bytes.
    std::filesystem::path write(const std::string& relative,
                                std::string_view content = "ID3") const;
    std::filesystem::path makeFolder(const std::string& relative) const;
#ifdef _WIN32
    // The same with the name in the system's own UTF-16.
    std::filesystem::path write(const NativeString& relative,
                                std::string_view content = "ID3") const;
    std::filesystem::path makeFolder(const NativeString& relative) const;
#endif

private:
    std::filesystem::path m_path;
};

// The whole content of a file as bytes.
std::string readFile(const std::filesystem::path& file);

} // namespace sorvane::test
