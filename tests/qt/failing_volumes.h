#pragma once

#include "system/error.h"
#include "tests/support/fake_volumes.h"

namespace sorvane::test {

// Fake drives whose reading can be made to fail, as it does when the mount table is unreadable.
class FailingVolumes : public FakeVolumes
{
public:
    void setUnreadable(bool unreadable) { m_unreadable = unreadable; }

    std::vector<Volume> list() const override
    {
        if (m_unreadable)
            throw Error("Cannot read /proc/self/mountinfo: Permission denied");
        return FakeVolumes::list();
    }

private:
    bool m_unreadable = false;
};

} // namespace sorvane::test
