#include "system/replacing_file.h"

#include "system/error.h"

#include <string>

namespace sorvane {

void ReplacingFile::fail(const char* action, const std::error_code& reason) const
{
    throw Error(std::string("Cannot ") + action + " " + displayPath(m_target) + ": " +
                systemReason(reason));
}

} // namespace sorvane
