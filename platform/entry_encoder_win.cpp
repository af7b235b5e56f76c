#include "entry_encoder.h"
#include "error.h"
#include "win32/windows_api.h"

#include <optional>
#include <string>
#include <utility>

namespace sorvane {

namespace {

// The text in the ANSI code page, or nothing when a character has no place in it. No best-fit
// look-alikes: "é" for "ė" would name another file, or none.
std::optional<std::string> inCodePage(NativeStringView text)
{
    if (text.empty())
        return std::string();
    const UINT codePage = GetACP();
    // UTF-8 holds every character and refuses to report a default character.
    const bool utf8 = codePage == CP_UTF8;
    const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* const reportDefault = utf8 ? nullptr : &usedDefault;
    const int length = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(codePage, flags, text.data(), length, nullptr, 0, nullptr,
                                         reportDefault);
    if (size == 0 || usedDefault)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(codePage, flags, text.data(), length, bytes.data(), size, nullptr,
                        reportDefault);
    return bytes;
}

NativeString systemShortName(const NativeString& path)
{
    const DWORD size = GetShortPathNameW(path.c_str(), nullptr, 0);
    if (size == 0)
        return {};
    NativeString shortPath(size, L'\0');
    const DWORD length = GetShortPathNameW(path.c_str(), shortPath.data(), size);
    if (length == 0 || length >= size)
        return {};
    shortPath.resize(length);
    const auto separator = shortPath.find_last_of(L"\\/");
    return separator == NativeString::npos ? shortPath : shortPath.substr(separator + 1);
}

std::string codePageName()
{
    return "the code page " + std::to_string(GetACP());
}

} // namespace

EntryEncoder::EntryEncoder() : m_shortNames(systemShortName) {}

EntryEncoder::EntryEncoder(ShortNameLookup shortNames) : m_shortNames(std::move(shortNames)) {}

void EntryEncoder::append(std::string& bytes, const NativeString& entry,
                          const NativeString& path) const
{
    if (const auto whole = inCodePage(entry)) {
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
        std::optional<std::string> text = inCodePage(part);
        if (!text) {
            const NativeString shortName = m_shortNames(path.substr(0, offset + end));
            if (!shortName.empty())
                text = inCodePage(shortName);
        }
        if (!text)
            throw Error("Cannot list " + displayPath(path) +
                        " in the playlist: its name holds characters that " + codePageName() +
                        " cannot hold, and it has no short name that could stand for it.");
        written += *text;
        if (end < entry.size())
            written += static_cast<char>(entry[end]);
        start = end + 1;
    }
    bytes += written;
}

} // namespace sorvane
