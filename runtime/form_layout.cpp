/*
 * Turns a plain caption and its access key into the one marked string that a control is given.
 */
#include "runtime/form_layout.h"

#include <cctype>

namespace sorvane {

namespace {

bool sameLetter(char a, char b)
{
    return std::toupper(static_cast<unsigned char>(a)) ==
           std::toupper(static_cast<unsigned char>(b));
}

} // namespace

std::string markedCaption(const ControlLayout& control)
{
    std::string marked;
    // Starts true without a key, so nothing is marked. "R&D" with the key 'd' gives "R&&&D": the
    // ampersand doubled, then the mark.
    bool keyMarked = control.accessKey == 0;
    for (const char letter : control.caption) {
        if (letter == '&')
            marked += '&';
        else if (!keyMarked && sameLetter(letter, control.accessKey)) {
            marked += '&';
            keyMarked = true;
        }
        marked += letter;
    }
    return marked;
}

} // namespace sorvane
