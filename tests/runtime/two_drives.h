#pragma once

#include "tests/support/fake_volumes.h"
#include "tests/support/native.h"
#include "tests/support/temporary_folder.h"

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
        volumes.add(c(), native("C:"));
        volumes.add(d(), native("D:"));
        volumes.setWorkingFolder(working());
    }

    NativeString c() const { return joinPath(folder.native(), native("c")); }
    NativeString d() const { return joinPath(folder.native(), native("d")); }
    NativeString working() const { return joinPath(c(), native("music")); }

    TemporaryFolder folder;
    FakeVolumes volumes;
};

} // namespace sorvane::test
