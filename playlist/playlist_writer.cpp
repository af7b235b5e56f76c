/*
 * Gathers playlist lines and sends them on in large pieces; the caller must flush() after the
 * last.
 */
#include "playlist_writer.h"

#include "replacing_file.h"

namespace sorvane {

namespace {

constexpr std::size_t flushSize = 64 * 1024;

} // namespace

PlaylistWriter::PlaylistWriter(ReplacingFile& file) : m_file(file)
{
    // Slack for the line that crosses flushSize, as only endLine() checks it.
    m_buffer.reserve(flushSize + 4096);
}

void PlaylistWriter::write(const NativeString& text)
{
    m_buffer += text;
}

void PlaylistWriter::endLine()
{
    m_buffer += "\r\n";
    if (m_buffer.size() >= flushSize)
        flush();
}

void PlaylistWriter::flush()
{
    m_file.write(m_buffer.data(), m_buffer.size());
    m_buffer.clear();
}

} // namespace sorvane
