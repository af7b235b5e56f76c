#pragma once

#include "system/volumes.h"

#include <vector>

namespace sorvane::test {

// Drives mapped onto folders of the test's choosing, so that drive changes can be driven
// without touching the machine's mounts.
class FakeVolumes : public Volumes
{
public:
    void add(const Volume& volume) { m_volumes.push_back(volume); }
    void add(const NativeString& mountPoint, const NativeString& text)
    {
        add(Volume{mountPoint, text, VolumeKind::Fixed});
    }
    // As if the drive had been unmounted since it was listed.
    void remove(const NativeString& text);
    void setWorkingFolder(const NativeString& folder) { m_workingFolder = folder; }

    std::vector<Volume> list() const override
    {
        ++m_reads;
        return m_volumes;
    }
    NativeString workingFolder() const override { return m_workingFolder; }
    // How many times the drives have been read.
    int reads() const { return m_reads; }

private:
    std::vector<Volume> m_volumes;
    NativeString m_workingFolder;
    mutable int m_reads = 0;
};

} // namespace sorvane::test
