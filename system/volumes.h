#pragma once

#include "system/native_string.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace sorvane {

enum class VolumeKind { Fixed, Removable, Network };

// A drive as the choosers show it. On Linux: a mounted file system a person would browse.
struct Volume
{
    NativeString mountPoint; // the drive's root folder
    NativeString text; // what the drive chooser shows and reports: "/", "/media/anna/STICK [STICK]"
    VolumeKind kind = VolumeKind::Fixed;

    friend bool operator==(const Volume&, const Volume&) = default;
};

// The drives of the system and the working folder. Tests replace it with drives mapped onto
// temporary folders.
class Volumes
{
public:
    virtual ~Volumes() = default;

    // Read afresh on every call, so drives mounted or removed since are seen. Asks no drive
    // anything, so that a drive that does not answer holds nobody up: what only the drive itself
    // can tell is left to asking().
    virtual std::vector<Volume> list() const = 0;

    // Asks a listed drive itself what list() leaves out: its label, in its text, and where the
    // system knows it no other way, its exact kind. It waits as long as the drive takes to
    // answer, so it is asked off the window thread. It holds nothing of this object, so that a
    // drive that answers after the program has let go of its drives meets nothing gone. Empty
    // where list() tells everything.
    using Asking = std::function<Volume(const Volume& listed)>;
    virtual Asking asking() const { return {}; }
    virtual NativeString workingFolder() const = 0;

    std::optional<Volume> find(const NativeString& text) const;
    // The drive whose mount point is the deepest one containing the folder.
    Volume volumeOf(const NativeString& folder) const;
    // The folder the system holds as current for the drive, where a folder chooser opens when it
    // moves to the drive: the drive's own current folder where the system keeps one per drive,
    // otherwise the working folder when it lies on the drive, otherwise the drive's root.
    NativeString currentFolder(const Volume& volume) const;

    // The drive's own current folder, on a system that keeps one per drive; none by default.
    virtual std::optional<NativeString> driveCurrentFolder(const Volume&) const
    {
        return std::nullopt;
    }
};

// The drives of the system the program runs on, its working folder taken as it starts.
std::unique_ptr<Volumes> systemVolumes();

// True when the folder is the root or lies beneath it (by path, without touching the disk).
bool folderIsWithin(const NativeString& folder, const NativeString& root);

// The item whose root (a drive's or a mount's mount point) is the deepest one holding the folder;
// null when none holds it.
template <typename Item>
const Item* deepestContaining(const std::vector<Item>& items, NativeString Item::*root,
                              const NativeString& folder)
{
    const Item* deepest = nullptr;
    for (const Item& item : items) {
        if (folderIsWithin(folder, item.*root) &&
            (!deepest || (item.*root).size() > (deepest->*root).size()))
            deepest = &item;
    }
    return deepest;
}

} // namespace sorvane
