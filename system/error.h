#pragma once

#include <stdexcept>
#include <string>
#include <system_error>

namespace sorvane {

// A failure the user is told about: the message says what failed, the path concerned and the
// system's reason. The dispatcher shows it in an error box and the program carries on.
class Error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The system's text for a failure ("Permission denied", "No medium found"), without the full
// stop and line break some systems end it with, so that it fits inside a sentence.
std::string systemReason(const std::error_code& code);

// The system's own text for a failure, unchanged: on Windows in the user's language, read through
// the wide-character API so that it stays whole in any code page.
std::string systemMessage(const std::error_code& code);

// The failure the last system call reported: errno on POSIX, GetLastError on Windows.
std::error_code lastSystemError();

} // namespace sorvane
