#include "playlist/entry_encoder.h"
#include "system/code_page.h"
#include "system/error.h"

#include <string>
#include <utility>

namespace sorvane {

EntryEncoder::EntryEncoder() : m_shortNames(shortNameOf) {}

EntryEncoder::EntryEncoder(ShortNameLookup shortNames) : m_shortNames(std::move(shortNames)) {}

void EntryEncoder::append(std::string& bytes, const NativeString& entry,
                          const NativeString& path) const
{
    if (const auto whole = inAnsiCodePage(entry)) {
        bytes += *whole;
        return;
    }
    // Part by part: the entry is the end of the path, so each of its parts ends where the same
    // part of the path ends, and the path up to there names that part's file or folder.
    const std::size_t offset = path.size() - entry.size();
    std::string written;
    std::size_t start = 0;
    while (start <= entry.size()) {
        std::size_t end = entry.find_first_of(L"\\/", start);
        if (end == NativeString::npos)
            end = entry.size();
        const NativeStringView part = NativeStringView(entry).substr(start, end - start);
        std::optional<std::string> text = inAnsiCodePage(part);
        if (!text) {
            const NativeString shortName = m_shortNames(path.substr(0, offset + end));
            if (!shortName.empty())
                text = inAnsiCodePage(shortName);
        }
        if (!text)
            throw Error("Cannot list " + displayPath(path) +
                        " in the playlist: its name holds characters that " + ansiCodePageName() +
                        " cannot hold, and it has no short name that could stand for it.");
        written += *text;
        if (end < entry.size())
            written += static_cast<char>(entry[end]);
        start = end + 1;
    }
    bytes += written;
}

} // namespace sorvane
