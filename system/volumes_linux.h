#pragma once

#include "system/volumes.h"

#include <functional>
#include <string>
#include <string_view>

namespace sorvane {

// What the drives need to know of the devices they are mounted from.
struct DeviceFacts
{
    // The file system label of a mount's source, empty when it has none.
    std::function<NativeString(const NativeString& source)> labelOf;
    std::function<bool(const NativeString& source)> isRemovable;
};

// The drives of a mountinfo text: the root, the real file systems mounted where a person would
// browse them, and whatever file system holds the working folder. "/" first, then by mount point.
std::vector<Volume> drivesOfMountInfo(std::string_view mountInfo, const NativeString& workingFolder,
                                      const DeviceFacts& devices);

// The text of /proc/self/mountinfo: the mounts as this process sees them. Throws Error when it
// cannot be read.
std::string readMountInfo();

// The drives of this Linux system, read afresh from /proc/self/mountinfo on every call.
class LinuxVolumes : public Volumes
{
public:
    // Takes the working folder once: the program never changes it, and the folder may be removed
    // while the program runs. A working folder that is already gone counts as the root.
    LinuxVolumes();

    std::vector<Volume> list() const override;
    NativeString workingFolder() const override { return m_workingFolder; }

private:
    NativeString m_workingFolder;
};

} // namespace sorvane
