#pragma once

#include <string>
#include <vector>

namespace sorvane {

// What the program's command line asks of it, on Linux. The program has no options of its own
// besides --help and --version; the toolkit's standard options (-platform NAME, -style NAME,
// -reverse ...) are accepted and left for the toolkit.
struct CommandLine
{
    enum class Request { OpenWindow, ShowHelp, ShowVersion, Refuse };
    Request request = Request::OpenWindow;
    // Why it was refused, for Refuse: "unknown option --frobnicate".
    std::string refusal;
    // Whether -platform NAME chose the toolkit's platform, which then may need no display.
    bool namesPlatform = false;
};

// Reads the arguments after the program's name. The first --help, --version or argument that
// is not understood decides.
CommandLine readCommandLine(const std::vector<std::string>& arguments);

// "Usage: sorvane ..." and the sentence that says what the program does, for --help.
extern const char usageLine[];
extern const char purposeSentence[];

} // namespace sorvane
