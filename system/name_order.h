#pragma once

#include "system/native_string.h"

#include <vector>

namespace sorvane {

// Sorts file and folder names as the desktop's file manager does, since a list's order is the
// order in which its playlist plays: the user's locale's collation, runs of digits by their value
// ("Track 2" before "Track 10"), case and accents only breaking ties (apple, Echo, éclair, Émile,
// Zebra), and the exact name breaking any tie left, so that every run gives the same order.
// Names that are not valid text still take a place among the others. No name is changed.
void sortNames(std::vector<NativeString>& names);

} // namespace sorvane
