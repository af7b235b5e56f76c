#pragma once

#include "system/volumes.h"

#include <utility>
#include <vector>

namespace sorvane::test {

// Drives mapped onto folders of the test's choosing, so that drive changes can be driven
// without touching the machine's mounts. Their reading can be made to fail, as it does when the
// mount table is unreadable.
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
    void setUnreadable(bool unreadable) { m_unreadable = unreadable; }

    // How each drive answers when asked; none asks nothing.
    void answerWith(Asking asking) { m_asking = std::move(asking); }

    // Throws Error while the drives are unreadable.
    std::vector<Volume> list() const override;
    Asking asking() const override { return m_asking; }
    NativeString workingFolder() const override { return m_workingFolder; }
    // How many times the drives have been read.
    int reads() const { return m_reads; }

private:
    std::vector<Volume> m_volumes;
    NativeString m_workingFolder;
    Asking m_asking;
    bool m_unreadable = false;
    mutable int m_reads = 0;
};

} // namespace sorvane::test
