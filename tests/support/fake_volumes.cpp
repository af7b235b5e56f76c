/*
 * Serves the drives a test has set up, or refuses to.
 */
#include "tests/support/fake_volumes.h"

#include "system/error.h"

#include <algorithm>

namespace sorvane::test {

std::vector<Volume> FakeVolumes::list() const
{
    if (m_unreadable)
        throw Error("Cannot read /proc/self/mountinfo: Permission denied");
    // Reached only when the drives are readable, so refused reads are not counted.
    ++m_reads;
    return m_volumes;
}

void FakeVolumes::remove(const NativeString& text)
{
    std::erase_if(m_volumes, [&](const Volume& volume) { return volume.text == text; });
}

} // namespace sorvane::test
