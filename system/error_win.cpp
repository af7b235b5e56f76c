#include "system/error.h"
#include "system/native_string.h"
#include "system/windows_api.h"

#include <iterator>

namespace sorvane {

std::string systemMessage(const std::error_code& code)
{
    // The standard library asks for the system's text in the ANSI code page, whose bytes would
    // then be read as UTF-8; its other categories' texts are its own.
    if (code.category() != std::system_category())
        return code.message();
    wchar_t text[1024];
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, static_cast<DWORD>(code.value()), 0, text,
                                        static_cast<DWORD>(std::size(text)), nullptr);
    if (length == 0)
        return code.message();
    return displayText(NativeString(text, length));
}

std::error_code lastSystemError()
{
    return {static_cast<int>(GetLastError()), std::system_category()};
}

} // namespace sorvane
