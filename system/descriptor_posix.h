#pragma once

#include <cstddef>

namespace sorvane {

// Closes its descriptor when it goes, also when a constructor fails part way.
class Descriptor
{
public:
    explicit Descriptor(int descriptor = -1) : m_descriptor(descriptor) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_descriptor; }
    void reset(int descriptor = -1);

private:
    int m_descriptor;
};

// 0 once every byte is written, otherwise the errno.
int writeAll(int descriptor, const char* data, std::size_t size);

} // namespace sorvane
