/*
 * Wraps errno as it stands, so lastSystemError() must directly follow the failed call.
 */
#include "system/error.h"

#include <cerrno>

namespace sorvane {

std::string systemMessage(const std::error_code& code)
{
    return code.message();
}

std::error_code lastSystemError()
{
    return {errno, std::system_category()};
}

} // namespace sorvane
