#pragma once

#include "native_string.h"

#include <cstddef>

namespace sorvane {

// Writes a file that replaces the one at its path in one step. The bytes go to a new file in the
// target's folder that has no name while it is written (a hidden, exclusively created one where
// the file system cannot do that); commit() flushes it to disk and moves it into the target's
// place. Until then the old file stays whole, and a writer destroyed uncommitted, or a program
// killed on the way, leaves nothing behind. The new file gets the permissions any new file gets.
// Every failure throws Error naming the target and the system's reason.
class ReplacingFile
{
public:
    explicit ReplacingFile(NativeString target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    void write(const char* data, std::size_t size);
    void commit();

private:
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

    void createNamedTemporary();
    // Gives the unnamed file a name in the folder; 0 or the errno.
    int linkUnnamedAs(const NativeString& name) const;
    void linkUnnamedAsTemporary();
    [[noreturn]] void fail(const char* action, int errorCode) const;

    NativeString m_target;
    NativeString m_name; // the target's name within its folder
    Descriptor m_folder;
    Descriptor m_file;
    NativeString m_temporary; // a temporary name in the folder, while one exists
};

} // namespace sorvane
