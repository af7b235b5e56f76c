// The program itself, started as a shell starts it, with its command line and without a display.
#include "tests/support/table_row.h"
#include "tests/support/temporary_folder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Starts the built program as a child process and checks its exit code and what it writes to
// standard output and standard error. runProgram prepares the environment and arguments, forks,
// sends both streams to files and reads them back once the child has ended. The table rows and the
// library test both go through it, so no test depends on the display of the session it runs in.
extern char** environ;

namespace sorvane::test {
namespace {

using sorvane::test::PrintTo;

struct Outcome
{
    // An exit code no child can give, for an Outcome that was never filled in.
    int exitCode = -1;
    std::string out;
    std::string error;
};

// Runs the program with the arguments, in this process's environment without any display, plus
// the given variables ("DISPLAY=:97"), in the given working folder or else in this process's.
Outcome runProgram(const std::vector<std::string>& arguments,
                   const std::vector<std::string>& variables,
                   const std::filesystem::path& workingFolder = {})
{
    // Holds the two output files. They are read while the result is being built, before this
    // folder goes out of scope.
    const TemporaryFolder folder;
    const std::string outFile = (folder.path() / "out").native();
    const std::string errorFile = (folder.path() / "error").native();
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string text = *variable;
        // Whatever display or platform the tests were started under is dropped, so a row has one
        // only if it names it in its variables.
        if (!text.starts_with("DISPLAY=") && !text.starts_with("WAYLAND_DISPLAY=") &&
            !text.starts_with("QT_QPA_PLATFORM="))
            environment.push_back(text);
    }
    environment.insert(environment.end(), variables.begin(), variables.end());
    // The program's path serves both as the file to execute and as argv[0].
    std::vector<std::string> command{SORVANE_PROGRAM};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // The pointers lead into the strings themselves, so command and environment must not change
    // after this. execve needs the closing null to find the end of each list.
    const auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> list;
        for (std::string& text : texts)
            list.push_back(text.data());
        list.push_back(nullptr);
        return list;
    };
    // Built before the fork, which leaves the child nothing but system calls to make.
    std::vector<char*> argv = pointers(command);
    std::vector<char*> envp = pointers(environment);

    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (child == 0) {
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int error = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The child leaves with _exit, so that it neither runs the test process's exit handlers
        // nor writes out its copied stream buffers. The code 127 marks a start that failed.
        if (out < 0 || error < 0 || ::dup2(out, STDOUT_FILENO) < 0 ||
            ::dup2(error, STDERR_FILENO) < 0)
            ::_exit(127);
        // The output files are already open by now, so their paths are not affected. The program's
        // path is resolved after this, so a relative one would be looked for in the new folder.
        if (!workingFolder.empty() && ::chdir(workingFolder.c_str()) != 0)
            ::_exit(127);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so only other errors end it.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            throw std::runtime_error(std::string("waitpid: ") + std::strerror(errno));
    }
    // A child ended by a signal gets 128 plus its number, as in a shell: an abort, signal 6, gives
    // 134 and so cannot pass for the exit code 1 of a refused display.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), readFile(outFile),
            readFile(errorFile)};
}

// Must stay above startCases, whose rows join it into their texts while the constants are
// initialised in order.
const std::string usage =
    "Usage: sorvane [--help | --version] [Qt options such as -platform NAME]\n";

struct StartCase
{
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> variables;
    int exitCode;
    std::string out;
    std::string error;
};

class ProgramStart : public testing::TestWithParam<StartCase>
{};

TEST_P(ProgramStart, answersOnTheTerminal)
{
    const StartCase& row = GetParam();
    const Outcome outcome = runProgram(row.arguments, row.variables);
    EXPECT_EQ(outcome.exitCode, row.exitCode);
    EXPECT_EQ(outcome.out, row.out);
    EXPECT_EQ(outcome.error, row.error);
}

// Both streams are compared whole, so a row also fails on extra output, such as a stray warning
// from a library.
const StartCase startCases[] = {
    {"helpWithoutADisplay",
     {"--help"},
     {},
     0,
     usage + "Sorvane makes an M3U playlist of a folder of MP3 files: pick the music's folder, the "
             "playlist's folder and its name in the window, and press Generate.\n",
     ""},
    {"versionWithoutADisplay", {"--version"}, {}, 0, "Sorvane 1.00.0007\n", ""},
    {"unknownOption",
     {"--frobnicate"},
     {},
     2,
     "",
     "sorvane: unknown option --frobnicate\n" + usage},
    {"noDisplay",
     {},
     {},
     1,
     "",
     "sorvane: no graphical display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY "
     "is set).\n"},
    // No X server answers there: Qt's abort becomes one line.
    {"displayThatCannotBeOpened",
     {},
     {"DISPLAY=:97"},
     1,
     "",
     "sorvane: cannot open the window on the display :97.\n"},
};

INSTANTIATE_TEST_SUITE_P(Program, ProgramStart, testing::ValuesIn(startCases), nameOfRow);

// Started in a folder of downloaded files, the program loads only the system's libraries, never
// a file there that bears the name of one.
TEST(ProgramStartIn, aFolderWithFilesNamedAsItsLibraries)
{
    const TemporaryFolder folder;
    // Plain text under library names: a loader that picked one of them up could not start the
    // program.
    for (const char* name : {"libQt6Core.so.6", "libstdc++.so.6", "libc.so.6", "libicuuc.so.72"})
        std::ofstream(folder.path() / name) << "not a library";
    const Outcome outcome = runProgram({"--version"}, {}, folder.path());
    // On failure the program's error output is shown, where the loader would name the file it
    // stumbled on.
    EXPECT_EQ(outcome.exitCode, 0) << outcome.error;
    EXPECT_EQ(outcome.out, "Sorvane 1.00.0007\n");
}

} // namespace
} // namespace sorvane::test
