#pragma once

#include "system/native_string.h"

#include <map>

namespace sorvane {

// A name in /dev/disk/by-label with its "\xNN" escapes ("My\x20Stick") decoded.
NativeString decodeLabelName(const NativeString& name);

// The file system labels of the links in a by-label folder, keyed by the device each link leads
// to (its canonical path). A folder that cannot be read has no labels.
std::map<NativeString, NativeString> readDeviceLabels(const NativeString& byLabelFolder);

// The canonical path of a device file, or the path as given when it cannot be resolved.
NativeString canonicalDevice(const NativeString& device);

// True when the disk holding the device (a disk or one of its partitions) reports itself
// removable through its "removable" attribute in the block class folder of sysfs.
bool deviceIsRemovable(const NativeString& device,
                       const NativeString& blockClassFolder = "/sys/class/block");

} // namespace sorvane
