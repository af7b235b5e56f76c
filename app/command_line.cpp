/*
 * Turns the arguments into a request, without printing or removing any of them. readCommandLine
 * walks them once from left to right and looks up each option's name in two tables, one for
 * options that take a value and one for flags that stand alone. The caller acts on the CommandLine
 * it returns.
 */
#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace sorvane {

const char usageLine[] = "Usage: sorvane [--help | --version] [Qt options such as -platform NAME]";
const char purposeSentence[] =
    "Sorvane makes an M3U playlist of a folder of MP3 files: pick the music's folder, the "
    "playlist's folder and its name in the window, and press Generate.";

namespace {

// The standard options of Qt's applications and of its X11 platform, which Qt takes from the
// command line itself. Qt reads them with one dash or two.
constexpr std::array<std::string_view, 14> toolkitOptionsWithValue = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "name",          "visual",
    "style",           "stylesheet"};
constexpr std::array<std::string_view, 6> toolkitFlags = {
    "reverse", "widgetcount", "sync", "nograb", "dograb", "qmljsdebugger"};

template <std::size_t count>
bool holds(const std::array<std::string_view, count>& names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

CommandLine refuse(std::string reason)
{
    return {CommandLine::Request::Refuse, std::move(reason)};
}

} // namespace

CommandLine readCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine read;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        if (argument == "--help")
            return {CommandLine::Request::ShowHelp, {}};
        if (argument == "--version")
            return {CommandLine::Request::ShowVersion, {}};
        // A lone "-" stops here, while "--" goes on with an empty name and is refused below as
        // unknown.
        if (argument.size() < 2 || argument[0] != '-')
            return refuse("unexpected argument " + argument);
        std::string_view name(argument);
        name.remove_prefix(name.starts_with("--") ? 2 : 1);
        const std::size_t equals = name.find('=');
        const bool valueAttached = equals != std::string_view::npos;
        // Without an equals sign, equals is npos and substr keeps the whole name; "--platform=xcb"
        // leaves "platform".
        name = name.substr(0, equals);
        if (holds(toolkitFlags, name))
            continue;
        if (!holds(toolkitOptionsWithValue, name))
            return refuse("unknown option " + argument);
        // The increment runs only when no value is attached. It steps over the value, so in
        // "-style --help" the second word is the style's value and no request for help. The
        // reference argument still names the option for the message.
        if (!valueAttached && ++at == arguments.size())
            return refuse("the option " + argument + " needs a value");
        if (name == "platform")
            read.namesPlatform = true;
    }
    return read;
}

} // namespace sorvane
