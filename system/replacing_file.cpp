/*
 * Builds the message for a failed step of replacing a file and throws it as Error, so control
 * never returns to the caller.
 */
#include "system/replacing_file.h"

#include "system/error.h"

#include <string>

namespace sorvane {

void ReplacingFile::fail(const char* action, const std::error_code& reason,
                         const char* outcome) const
{
    std::string message =
        std::string("Cannot ") + action + " " + displayPath(m_target) + ": " + systemReason(reason);
    if (outcome)
        message += std::string(". ") + outcome;
    throw Error(message);
}

} // namespace sorvane
