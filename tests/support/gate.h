#pragma once

#include <condition_variable>
#include <mutex>

namespace sorvane::test {

// A gate a task's work waits at until the test opens it, so that a task can be kept "stuck".
class Gate
{
public:
    void open()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_changed.notify_all();
    }
    void pass()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
};

} // namespace sorvane::test
