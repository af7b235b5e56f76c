#pragma once

#include "native_string.h"

#include <cstddef>

namespace sorvane {

// Writes a file that replaces the one at its path in one step. The bytes go to a new temporary
// file beside the target; commit() flushes it to disk and renames it over the target. Until then
// the old file stays whole, and a writer that is destroyed uncommitted removes its temporary
// file and nothing else. The new file gets the permissions any new file gets.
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
    [[noreturn]] void fail(const char* action, int errorCode) const;

    NativeString m_target;
    NativeString m_temporary;
    int m_descriptor = -1;
};

} // namespace sorvane
