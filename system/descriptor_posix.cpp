/*
 * Closes and replaces an owned descriptor, and repeats write() until a buffer is through, since
 * one call may take only part of it.
 */
#include "system/descriptor_posix.h"

#include <cerrno>
#include <unistd.h>

namespace sorvane {

void Descriptor::reset(int descriptor)
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = descriptor;
}

int writeAll(int descriptor, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size);
        if (written < 0) {
            // Interrupted before any byte went out, so the same range is tried again.
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

} // namespace sorvane
