#include "system/volumes_win.h"

#include "system/error.h"
#include "system/windows_api.h"

#include <algorithm>
#include <cwctype>
#include <string_view>

namespace sorvane {

namespace {

// Keeps the system from asking for a disk while the drives are looked at, also where the process
// has not turned those questions off.
class NoCriticalErrorBoxes
{
public:
    NoCriticalErrorBoxes() { SetThreadErrorMode(SEM_FAILCRITICALERRORS, &m_previous); }
    ~NoCriticalErrorBoxes() { SetThreadErrorMode(m_previous, nullptr); }
    NoCriticalErrorBoxes(const NoCriticalErrorBoxes&) = delete;
    NoCriticalErrorBoxes& operator=(const NoCriticalErrorBoxes&) = delete;

private:
    DWORD m_previous = 0;
};

NativeString volumeLabel(const NativeString& root)
{
    wchar_t label[MAX_PATH + 1] = {};
    if (!GetVolumeInformationW(root.c_str(), label, MAX_PATH + 1, nullptr, nullptr, nullptr,
                               nullptr, 0))
        return {};
    return label;
}

// "\\server\share" for a drive letter mapped to a share; a remembered share that is offline
// still has its name.
NativeString shareName(const NativeString& root)
{
    const NativeString device = root.substr(0, 2);
    wchar_t share[MAX_PATH + 1] = {};
    DWORD size = MAX_PATH + 1;
    const DWORD result = WNetGetConnectionW(device.c_str(), share, &size);
    if (result != NO_ERROR && result != ERROR_CONNECTION_UNAVAIL)
        return {};
    return share;
}

// The kind as far as the name of the drive's device tells, which the system knows without asking
// the drive: a network redirector's, a CD or a floppy drive's; a disk may still turn out to be a
// removable one when the drive is asked.
VolumeKind kindOfDevice(const NativeString& root)
{
    const NativeString drive = root.substr(0, 2);
    wchar_t device[MAX_PATH + 1] = {};
    if (!QueryDosDeviceW(drive.c_str(), device, MAX_PATH + 1))
        return VolumeKind::Fixed;
    const std::wstring_view name(device);
    if (name.starts_with(L"\\Device\\CdRom") || name.starts_with(L"\\Device\\Floppy"))
        return VolumeKind::Removable;
    if (name.find(L"Redirector") != std::wstring_view::npos || name.starts_with(L"\\Device\\Mup") ||
        name.starts_with(L"\\Device\\WinDfs"))
        return VolumeKind::Network;
    return VolumeKind::Fixed;
}

VolumeKind kindOf(UINT driveType)
{
    switch (driveType) {
    case DRIVE_REMOVABLE:
    case DRIVE_CDROM:
        return VolumeKind::Removable;
    case DRIVE_REMOTE:
        return VolumeKind::Network;
    default:
        return VolumeKind::Fixed;
    }
}

// The drive letter in upper case, as the drive list gives it: the system keeps the case that a
// folder was given in, and "c:\Users" is the folder "C:\Users".
NativeString withUpperCaseDrive(NativeString folder)
{
    if (folder.size() >= 2 && folder[1] == L':')
        folder[0] = static_cast<wchar_t>(std::towupper(folder[0]));
    return folder;
}

NativeString currentDirectory()
{
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    NativeString folder(size, L'\0');
    const DWORD length = GetCurrentDirectoryW(size, folder.data());
    folder.resize(length < size ? length : 0);
    return folder;
}

} // namespace

NativeString driveText(const NativeString& root, const NativeString& label)
{
    NativeString text = root.substr(0, 2);
    text[0] = static_cast<wchar_t>(std::towlower(text[0]));
    if (!label.empty())
        text += L" [" + label + L"]";
    return text;
}

WindowsVolumes::WindowsVolumes() : m_workingFolder(withUpperCaseDrive(currentDirectory()))
{
    // A working folder on no drive letter, such as one on "\\server\share", has no drive to
    // show: the program starts on a drive's current folder instead, a fixed drive's if any. One
    // on a drive letter is on a listed drive, so the drives are not read for it here.
    if (m_workingFolder.size() >= 2 && m_workingFolder[1] == L':')
        return;
    const std::vector<Volume> volumes = list();
    if (volumes.empty() || deepestContaining(volumes, &Volume::mountPoint, m_workingFolder))
        return;
    const auto fixed = std::find_if(volumes.begin(), volumes.end(), [](const Volume& volume) {
        return volume.kind == VolumeKind::Fixed;
    });
    m_workingFolder = *driveCurrentFolder(fixed == volumes.end() ? volumes.front() : *fixed);
}

std::vector<Volume> WindowsVolumes::list() const
{
    const NoCriticalErrorBoxes quiet;
    const DWORD size = GetLogicalDriveStringsW(0, nullptr);
    NativeString roots(size, L'\0');
    const DWORD length = GetLogicalDriveStringsW(size, roots.data());
    if (length == 0 || length > size)
        throw Error("Cannot read the drives of this computer: " + systemReason(lastSystemError()) +
                    ".");
    std::vector<Volume> volumes;
    for (std::size_t start = 0; start < length && roots[start] != 0;) {
        const NativeString root(roots.c_str() + start);
        start += root.size() + 1;
        volumes.push_back(Volume{root, driveText(root, {}), kindOfDevice(root)});
    }
    return volumes;
}

namespace {

// GetDriveTypeW too opens the drive's root (and Wine asks its file system for it), so the exact
// kind is asked with the label.
Volume askDrive(const Volume& listed)
{
    const NoCriticalErrorBoxes quiet;
    const NativeString& root = listed.mountPoint;
    const UINT type = GetDriveTypeW(root.c_str());
    const VolumeKind kind = type == DRIVE_NO_ROOT_DIR ? listed.kind : kindOf(type);
    const NativeString label = kind == VolumeKind::Network ? shareName(root) : volumeLabel(root);
    return Volume{root, driveText(root, label), kind};
}

} // namespace

Volumes::Asking WindowsVolumes::asking() const
{
    return askDrive;
}

std::optional<NativeString> WindowsVolumes::driveCurrentFolder(const Volume& volume) const
{
    const NativeString drive = volume.mountPoint.substr(0, 2);
    // A buffer of MAX_PATH first, not a call for the size alone: Wine writes past its own heap
    // block when the buffer is too small for the folder the process holds current for a drive.
    NativeString folder(MAX_PATH, L'\0');
    DWORD length = GetFullPathNameW(drive.c_str(), MAX_PATH, folder.data(), nullptr);
    if (length >= MAX_PATH) {
        folder.assign(length, L'\0');
        length = GetFullPathNameW(drive.c_str(), length, folder.data(), nullptr);
    }
    if (length == 0 || length >= folder.size())
        return volume.mountPoint;
    folder = withUpperCaseDrive(folder.substr(0, length));
    // "D:\Music\" as the system may give it is the folder "D:\Music"; a root keeps its own.
    while (folder.size() > 3 && folder.back() == L'\\')
        folder.pop_back();
    return folder;
}

std::unique_ptr<Volumes> systemVolumes()
{
    return std::make_unique<WindowsVolumes>();
}

} // namespace sorvane
