/*
 * Reads from the file system what Linux tells of its block devices: their labels, their real paths
 * and whether they are removable. Device links are resolved to canonical paths, so a path from
 * canonicalDevice can be looked up among the labels. What cannot be resolved is no exception: a
 * label link is skipped, a device path comes back unchanged, and a device counts as not removable.
 */
#include "system/block_devices_linux.h"

#include <fstream>
#include <system_error>

namespace sorvane {
namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Also false when the file cannot be opened or is empty, as get then fails.
bool attributeIsOne(const std::filesystem::path& attribute)
{
    std::ifstream file(attribute);
    char value = 0;
    return file.get(value) && value == '1';
}

} // namespace

NativeString decodeLabelName(const NativeString& name)
{
    NativeString decoded;
    decoded.reserve(name.size());
    for (std::size_t at = 0; at < name.size(); ++at) {
        // Both digits must lie inside the name; otherwise the backslash is copied as it stands.
        // "A\x20B" becomes "A B", since 2 * 16 + 0 is 32, a space.
        if (name[at] == '\\' && at + 3 < name.size() && name[at + 1] == 'x' &&
            hexValue(name[at + 2]) >= 0 && hexValue(name[at + 3]) >= 0) {
            decoded.push_back(
                static_cast<char>(hexValue(name[at + 2]) * 16 + hexValue(name[at + 3])));
            at += 3;
        } else {
            decoded.push_back(name[at]);
        }
    }
    return decoded;
}

std::map<NativeString, NativeString> readDeviceLabels(const NativeString& byLabelFolder)
{
    std::map<NativeString, NativeString> labels;
    std::error_code error;
    for (std::filesystem::directory_iterator link(byLabelFolder, error), end; !error && link != end;
         link.increment(error)) {
        const auto device = std::filesystem::canonical(link->path(), error);
        if (error) {
            // Cleared so that one dangling link does not end the loop, whose condition tests the
            // same error.
            error.clear();
            continue;
        }
        labels[device.native()] = decodeLabelName(link->path().filename().native());
    }
    return labels;
}

NativeString canonicalDevice(const NativeString& device)
{
    std::error_code error;
    const auto resolved = std::filesystem::canonical(device, error);
    return error ? device : resolved.native();
}

bool deviceIsRemovable(const NativeString& device, const NativeString& blockClassFolder)
{
    // The class folder is searched by the device's real name, which a link's own name may not be.
    const std::filesystem::path name = std::filesystem::path(canonicalDevice(device)).filename();
    std::error_code error;
    const auto block =
        std::filesystem::canonical(std::filesystem::path(blockClassFolder) / name, error);
    if (error)
        return false;
    // A partition's folder lies inside its disk's, and only the disk says whether it is removable.
    const auto disk =
        std::filesystem::exists(block / "partition", error) ? block.parent_path() : block;
    return attributeIsOne(disk / "removable");
}

} // namespace sorvane
