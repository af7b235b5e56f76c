/*
 * Puts text into the ANSI code page and finds short names, calling Windows twice for each: once to
 * measure, once to fill a buffer of that size.
 */
#include "system/code_page.h"
#include "system/windows_api.h"

namespace sorvane {

std::optional<std::string> inAnsiCodePage(NativeStringView text)
{
    // WideCharToMultiByte fails on a length of zero, which the check below would take for a
    // character without a place.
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
    // With UTF-8 usedDefault stays FALSE, so an unpaired surrogate shows itself only by a size of
    // 0.
    if (size == 0 || usedDefault)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(codePage, flags, text.data(), length, bytes.data(), size, nullptr,
                        reportDefault);
    return bytes;
}

std::string ansiCodePageName()
{
    return "the code page " + std::to_string(GetACP());
}

NativeString shortNameOf(const NativeString& path)
{
    const DWORD size = GetShortPathNameW(path.c_str(), nullptr, 0);
    if (size == 0)
        return {};
    NativeString shortPath(size, L'\0');
    const DWORD length = GetShortPathNameW(path.c_str(), shortPath.data(), size);
    // The measured size counts the closing null and the filled length does not: 9, then 8 for
    // "C:\A.TXT". A length that reaches size means the path grew between the calls.
    if (length == 0 || length >= size)
        return {};
    shortPath.resize(length);
    const auto separator = shortPath.find_last_of(L"\\/");
    return separator == NativeString::npos ? shortPath : shortPath.substr(separator + 1);
}

} // namespace sorvane
