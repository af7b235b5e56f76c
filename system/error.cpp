/*
 * Trims the system's message from its end, character by character: "Access is denied.\r\n" becomes
 * "Access is denied".
 */
#include "system/error.h"

namespace sorvane {

std::string systemReason(const std::error_code& code)
{
    std::string reason = systemMessage(code);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                               reason.back() == ' ' || reason.back() == '.'))
        reason.pop_back();
    return reason;
}

} // namespace sorvane
