#pragma once

#include "fake_volumes.h"
#include "temporary_folder.h"

namespace sorvane::test {

// Two drives mapped onto folders of a temporary folder: "C:" holding the working folder
// c/music (with the subfolders "Disc 1" and "Disc 2"), and "D:" holding the folder "docs".
class TwoDrives
{
public:
    TwoDrives()
    {
        folder.makeFolder("c/music/Disc 2");
        folder.makeFolder("c/music/Disc 1");
        folder.makeFolder("d/docs");
        volumes.add(c(), "C:");
        volumes.add(d(), "D:");
        volumes.setWorkingFolder(working());
    }

    NativeString c() const { return folder.native() + "/c"; }
    NativeString d() const { return folder.native() + "/d"; }
    NativeString working() const { return c() + "/music"; }

    TemporaryFolder folder;
    FakeVolumes volumes;
};

} // namespace sorvane::test
