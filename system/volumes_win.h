#pragma once

#include "system/volumes.h"

namespace sorvane {

// The drive text as the system's drive chooser shows it: the lower-case letter and colon, then
// the volume's label (for a network drive, its share) in brackets where there is one:
// "c: [SYSTEM]", "h: [\\server\music]", "d:".
NativeString driveText(const NativeString& root, const NativeString& label);

// The drives of this Windows system, read afresh on every call: their letters, and their kinds
// as their devices' names tell. Their labels and exact kinds come from asking each drive, which
// never raises the system's "insert a disk" box; a drive without a medium has no label.
class WindowsVolumes : public Volumes
{
public:
    // Takes the working folder once: the program never changes it. One that lies on no listed
    // drive (a share's folder) is taken as a drive's current folder, a fixed drive's if any.
    WindowsVolumes();

    std::vector<Volume> list() const override;
    Asking asking() const override;
    NativeString workingFolder() const override { return m_workingFolder; }
    // The drive's current folder as the system keeps it ("D:" resolved), with its letter in
    // upper case as the drive list has it.
    std::optional<NativeString> driveCurrentFolder(const Volume& volume) const override;

private:
    NativeString m_workingFolder;
};

} // namespace sorvane
