/*
 * Looks up the system's own message text for an error number through the standard system category.
 */
#include "error.h"

#include <system_error>

namespace sorvane {

std::string systemReason(int errorCode)
{
    return std::system_category().message(errorCode);
}

} // namespace sorvane
