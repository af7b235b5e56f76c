#pragma once

#include "native_string.h"

#include <cstddef>
#include <memory>
#include <system_error>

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
    // The open file and its folder, as each system holds them.
    struct Native;

    [[noreturn]] void fail(const char* action, const std::error_code& reason) const;

    NativeString m_target;
    std::unique_ptr<Native> m_native;
};

} // namespace sorvane
