#pragma once

#include "system/native_string.h"

#include <memory>
#include <vector>

namespace sorvane {

// Sorts file and folder names as the desktop's file manager does, since a list's order is the
// order in which its playlist plays: the user's locale's collation, runs of digits by their value
// ("Track 2" before "Track 10"), case and accents only breaking ties (apple, Echo, éclair, Émile,
// Zebra), and the exact name breaking any tie left, so that every run gives the same order.
// Names that are not valid text still take a place among the others. No name is changed.
void sortNames(std::vector<NativeString>& names);

// Whether a name begins with a character, case aside, compared as sortNames compares letters: the
// user's locale decides which letters are one letter in two cases, and an accent is no case. The
// name's first character is compared whole: all the bytes of UTF-8, or the surrogate pair of
// UTF-16, that make it up.
class InitialMatch
{
public:
    explicit InitialMatch(char32_t character);
    ~InitialMatch();
    InitialMatch(const InitialMatch&) = delete;
    InitialMatch& operator=(const InitialMatch&) = delete;

    bool begins(NativeStringView name) const;

private:
    struct Comparison;
    std::unique_ptr<Comparison> m_comparison;
};

} // namespace sorvane
