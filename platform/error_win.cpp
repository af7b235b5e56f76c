/*
 * Wraps the calling thread's last Windows error, so it must run before another API call replaces
 * that value.
 */
#include "error.h"
#include "win32/windows_api.h"

namespace sorvane {

std::error_code lastSystemError()
{
    return {static_cast<int>(GetLastError()), std::system_category()};
}

} // namespace sorvane
