#pragma once

#include <stdexcept>
#include <string>

namespace sorvane {

// A failure the user is told about: the message says what failed, the path concerned and the
// system's reason. The dispatcher shows it in an error box and the program carries on.
class Error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The system's text for an errno value ("Permission denied", "No medium found").
std::string systemReason(int errorCode);

} // namespace sorvane
