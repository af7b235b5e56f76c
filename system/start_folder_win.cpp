/*
 * Changes the process's working folder when it is the program's own folder and an uninstaller lies
 * there. Both folders are asked of the system and compared by identity, and if either cannot be
 * found or opened, nothing is moved.
 */
#include "system/native_string.h"
#include "system/start_folder.h"
#include "system/windows_api.h"

#include <filesystem>
#include <shlobj.h>

namespace sorvane {

namespace {

// The installer puts its uninstaller beside the program; only an installed copy has one.
constexpr const wchar_t* uninstallerName = L"uninstall.exe";

NativeString programFolder()
{
    NativeString path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        // A path too long for the buffer is cut and reported with the buffer's full size, so only
        // a smaller length is a whole path: 260 in 260 tries again with 520.
        if (length < path.size()) {
            path.resize(length);
            return std::filesystem::path(path).parent_path().native();
        }
        path.resize(path.size() * 2);
    }
}

NativeString workingFolder()
{
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    NativeString path(size, L'\0');
    const DWORD length = GetCurrentDirectoryW(size, path.data());
    // The size counts the ending null, the length does not: 9 and 8 for C:\Music. A failure, or a
    // folder grown longer between the calls, gives an empty path.
    path.resize(length < size ? length : 0);
    return path;
}

// Whether two paths name the same folder, however each is spelled (case, short names, a
// trailing separator): the file system's own identity of each.
bool sameFolder(const NativeString& first, const NativeString& second)
{
    const auto identity = [](const NativeString& path, BY_HANDLE_FILE_INFORMATION& information) {
        // Without FILE_FLAG_BACKUP_SEMANTICS, CreateFileW opens no folder.
        const HANDLE folder =
            CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (folder == INVALID_HANDLE_VALUE)
            return false;
        const bool read = GetFileInformationByHandle(folder, &information);
        CloseHandle(folder);
        return read;
    };
    BY_HANDLE_FILE_INFORMATION one{};
    BY_HANDLE_FILE_INFORMATION other{};
    return identity(first, one) && identity(second, other) &&
           one.dwVolumeSerialNumber == other.dwVolumeSerialNumber &&
           one.nFileIndexHigh == other.nFileIndexHigh && one.nFileIndexLow == other.nFileIndexLow;
}

bool moveToKnownFolder(REFKNOWNFOLDERID known)
{
    PWSTR path = nullptr;
    const bool found = SUCCEEDED(SHGetKnownFolderPath(known, 0, nullptr, &path));
    const bool moved = found && SetCurrentDirectoryW(path);
    // Must be freed even when the lookup failed; null is allowed.
    CoTaskMemFree(path);
    return moved;
}

} // namespace

void leaveInstallFolder()
{
    const NativeString folder = programFolder();
    if (folder.empty() || !sameFolder(workingFolder(), folder))
        return;
    const DWORD uninstaller = GetFileAttributesW(joinPath(folder, uninstallerName).c_str());
    if (uninstaller == INVALID_FILE_ATTRIBUTES || (uninstaller & FILE_ATTRIBUTE_DIRECTORY))
        return;
    // The profile folder also serves when the Music folder exists but cannot be entered.
    if (!moveToKnownFolder(FOLDERID_Music))
        moveToKnownFolder(FOLDERID_Profile);
}

} // namespace sorvane
