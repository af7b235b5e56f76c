#pragma once

#include "system/error.h"

#include <string>
#include <system_error>

namespace sorvane::test {

// Windows' codes for the failures that tests on both systems make.
constexpr int windowsPathNotFound = 3;  // ERROR_PATH_NOT_FOUND
constexpr int windowsAccessDenied = 5;  // ERROR_ACCESS_DENIED, as for a file made over a folder
constexpr int windowsInvalidName = 123; // ERROR_INVALID_NAME, as for a file's path and "\\*"

// The system's code for a failure: Linux's errno, or Windows' own code for it.
inline std::error_code systemCodeFor([[maybe_unused]] int linuxCode,
                                     [[maybe_unused]] int windowsCode)
{
#ifdef _WIN32
    return {windowsCode, std::system_category()};
#else
    return {linuxCode, std::system_category()};
#endif
}

// The system's reason for a failure as the program words it: Linux's own text, or the text of
// Windows' code for it.
inline std::string systemReasonFor([[maybe_unused]] const char* linuxText,
                                   [[maybe_unused]] int windowsCode)
{
#ifdef _WIN32
    return systemReason({windowsCode, std::system_category()});
#else
    return linuxText;
#endif
}

} // namespace sorvane::test
