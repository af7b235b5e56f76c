/*
 * Opens or closes a folder by changing its permission bits.
 */
#include "tests/support/folder_access.h"

namespace sorvane::test {

void openToEveryone(const std::filesystem::path& folder)
{
    using std::filesystem::perms;
    // Adds to the bits already there, so the owner's stay as they were.
    std::filesystem::permissions(
        folder, perms::group_read | perms::group_exec | perms::others_read | perms::others_exec,
        std::filesystem::perm_options::add);
}

void closeToEveryone(const std::filesystem::path& folder)
{
    // Replaces the whole mode.
    std::filesystem::permissions(folder, std::filesystem::perms::none);
}

} // namespace sorvane::test
