#include "playlist/entry_encoder.h"

#include <utility>

namespace sorvane {

// A POSIX file system keeps names as bytes, which go into the playlist as they are.
EntryEncoder::EntryEncoder() = default;

EntryEncoder::EntryEncoder(ShortNameLookup shortNames) : m_shortNames(std::move(shortNames)) {}

void EntryEncoder::append(std::string& bytes, const NativeString& entry, const NativeString&) const
{
    bytes += entry;
}

} // namespace sorvane
