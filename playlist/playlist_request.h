#pragma once

#include "system/native_string.h"

#include <vector>

namespace sorvane {

// The user's choices at the moment Generate is pressed, as the main window reads them.
struct PlaylistRequest
{
    NativeString SourceDrive;
    NativeString SourceFolder;
    std::vector<NativeString> FileNames; // in the file list's order, names without folder
    NativeString TargetDrive;
    NativeString TargetFolder;
    NativeString PlaylistName; // as typed, untrimmed
};

} // namespace sorvane
