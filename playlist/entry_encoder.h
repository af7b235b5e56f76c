#pragma once

#include "system/native_string.h"

#include <functional>
#include <string>

namespace sorvane {

// Turns a playlist's entries into the bytes the file holds: on Linux the names' own bytes; on
// Windows the ANSI code page's, where a part of an entry that the code page cannot hold is
// written in its short 8.3 form, which names the same file. Never a "?" or a look-alike
// character, which would name no file.
class EntryEncoder
{
public:
    // The short form of the last part of a full path, or an empty string when it has none.
    using ShortNameLookup = std::function<NativeString(const NativeString& path)>;

    // Over the file system's own short names.
    EntryEncoder();
    explicit EntryEncoder(ShortNameLookup shortNames);

    // Appends the entry, which is the path of the file it names or that path's last part. Throws
    // Error naming the file when a part can be written in no form.
    void append(std::string& bytes, const NativeString& entry, const NativeString& path) const;

private:
    ShortNameLookup m_shortNames;
};

} // namespace sorvane
