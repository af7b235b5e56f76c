#pragma once

#include <string>

namespace sorvane::test {

// The text with every occurrence of a placeholder replaced, for expectations that name folders
// known only at run time.
inline std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace sorvane::test
