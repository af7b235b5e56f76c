/*
 * Compares folders by their path text and answers lookups by drive text, by folder and by current
 * folder. The lookups build on list(), which each derived class supplies, and return copies, since
 * the list they search is gone when they return.
 */
#include "system/volumes.h"

#include "system/error.h"

#include <algorithm>
#include <utility>

namespace sorvane {

bool folderIsWithin(const NativeString& folder, const NativeString& root)
{
    if (root.empty() || folder.size() < root.size() || folder.compare(0, root.size(), root) != 0)
        return false;
    if (folder.size() == root.size() || root.back() == pathSeparator)
        return true;
    // Equal beginnings are not enough: "/music2" starts with "/music", but the next character is
    // "2" and not a separator.
    return folder[root.size()] == pathSeparator;
}

std::optional<Volume> Volumes::find(const NativeString& text) const
{
    const auto volumes = list();
    const auto found = std::find_if(volumes.begin(), volumes.end(),
                                    [&](const Volume& volume) { return volume.text == text; });
    if (found == volumes.end())
        return std::nullopt;
    return *found;
}

Volume Volumes::volumeOf(const NativeString& folder) const
{
    const auto volumes = list();
    const Volume* deepest = deepestContaining(volumes, &Volume::mountPoint, folder);
    if (!deepest)
        throw Error(displayPath(folder) + " lies on no drive that can be shown.");
    return *deepest;
}

NativeString Volumes::currentFolder(const Volume& volume) const
{
    if (std::optional<NativeString> own = driveCurrentFolder(volume))
        return *std::move(own);
    const NativeString working = workingFolder();
    // volumeOf throws when the working folder lies on no listed drive, and that error passes
    // through here.
    if (volumeOf(working).mountPoint == volume.mountPoint)
        return working;
    return volume.mountPoint;
}

} // namespace sorvane
