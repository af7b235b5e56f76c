#pragma once

#include "native_string.h"

#include <string>

namespace sorvane {

class ReplacingFile;

// Puts playlist lines into a file: native text as the disk holds it, each line ended by CR LF.
// Lines gather in one buffer that goes to the file in large pieces.
class PlaylistWriter
{
public:
    explicit PlaylistWriter(ReplacingFile& file);

    void write(const NativeString& text);
    void endLine();
    // Hands every buffered byte to the file.
    void flush();

private:
    ReplacingFile& m_file;
    std::string m_buffer;
};

} // namespace sorvane
