#include "tests/support/fake_volumes.h"

#include <algorithm>

namespace sorvane::test {

void FakeVolumes::remove(const NativeString& text)
{
    std::erase_if(m_volumes, [&](const Volume& volume) { return volume.text == text; });
}

} // namespace sorvane::test
