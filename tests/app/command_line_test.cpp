/*
 * Checks how a list of arguments is turned into a request, a refusal text and the platform flag.
 * Each row of the table becomes one test, which reads its arguments once and compares all three
 * results.
 */
#include "app/command_line.h"
#include "tests/support/table_row.h"

#include <gtest/gtest.h>

namespace sorvane {
namespace {

using sorvane::test::PrintTo;

using Request = CommandLine::Request;

struct CommandLineCase
{
    const char* name;
    std::vector<std::string> arguments;
    Request request;
    // The exact message expected; empty in the rows that are not refused.
    std::string refusal;
    // Defaults to false, so only rows whose arguments do choose a platform spell it out.
    bool namesPlatform = false;
};

class ReadCommandLine : public testing::TestWithParam<CommandLineCase>
{};

TEST_P(ReadCommandLine, decidesWhatTheProgramDoes)
{
    const CommandLine read = readCommandLine(GetParam().arguments);
    EXPECT_EQ(read.request, GetParam().request);
    EXPECT_EQ(read.refusal, GetParam().refusal);
    EXPECT_EQ(read.namesPlatform, GetParam().namesPlatform);
}

// Order matters in these rows: "--help" before "--frobnicate" shows the help, while the reverse is
// refused. An option that takes a value swallows the next argument whatever it looks like, so
// "-style --help" opens the window and "-style -platform" names no platform.
const CommandLineCase commandLineCases[] = {
    {"nothing", {}, Request::OpenWindow, ""},
    {"help", {"--help"}, Request::ShowHelp, ""},
    {"version", {"--version"}, Request::ShowVersion, ""},
    {"qtPlatformWithItsValue", {"-platform", "offscreen"}, Request::OpenWindow, "", true},
    {"qtOptionsWithTwoDashesAndAttachedValues",
     {"--platform=xcb", "-style=Fusion", "-reverse", "-qmljsdebugger=port:1234"},
     Request::OpenWindow,
     "",
     true},
    {"aPlatformThemeIsNoPlatform", {"-platformtheme", "gtk3"}, Request::OpenWindow, ""},
    {"aPlatformAsAnotherOptionsValueIsNoPlatform",
     {"-style", "-platform"},
     Request::OpenWindow,
     ""},
    {"qtX11Options", {"-display", ":1", "-geometry", "400x300", "-sync"}, Request::OpenWindow, ""},
    {"versionAfterQtOptions", {"-platform", "offscreen", "--version"}, Request::ShowVersion, ""},
    {"aQtValueIsNoOption", {"-style", "--help"}, Request::OpenWindow, ""},
    {"unknownOption", {"--frobnicate"}, Request::Refuse, "unknown option --frobnicate"},
    {"shortHelpIsNoOptionOfOurs", {"-h"}, Request::Refuse, "unknown option -h"},
    {"unknownBeforeHelp",
     {"--frobnicate", "--help"},
     Request::Refuse,
     "unknown option --frobnicate"},
    {"helpBeforeUnknown", {"--help", "--frobnicate"}, Request::ShowHelp, ""},
    {"aFolder", {"Music"}, Request::Refuse, "unexpected argument Music"},
    {"aLoneDash", {"-"}, Request::Refuse, "unexpected argument -"},
    {"qtOptionWithoutItsValue",
     {"-platform"},
     Request::Refuse,
     "the option -platform needs a value"},
};

INSTANTIATE_TEST_SUITE_P(CommandLine, ReadCommandLine, testing::ValuesIn(commandLineCases),
                         test::nameOfRow);

} // namespace
} // namespace sorvane
