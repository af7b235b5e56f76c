/*
 * Wraps the current errno in an error code; call it before anything else can overwrite errno.
 */
#include "error.h"

#include <cerrno>

namespace sorvane {

std::error_code lastSystemError()
{
    return {errno, std::system_category()};
}

} // namespace sorvane
