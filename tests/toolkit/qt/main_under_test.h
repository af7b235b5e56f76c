#pragma once

#include "tests/support/fake_volumes.h"
#include "tests/support/recording_message_box.h"
#include "tests/support/temporary_folder.h"
#include "toolkit/qt/qt_toolkit.h"
#include "ui/main_form.h"

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <stdexcept>

namespace sorvane::test {

// The real Main on Qt widgets over one drive "C", a temporary folder that is also the working
// folder. Message boxes are answered at once and recorded. Files and drives are set up before
// load(), since Main reads its folders as it loads; the drives can later be made unreadable.
class MainUnderTest
{
public:
    MainUnderTest();

    // Adds a second drive "D", an empty folder of its own, and returns that folder.
    const TemporaryFolder& addDriveD();
    // Main as it stands once shown, its working folder read, but not shown.
    void load();
    // Loads, shows and waits until the window is active; false when it never became active.
    [[nodiscard]] bool open();

    Main& main() const { return *m_main; }
    QWidget& window() const;
    QtToolkit& toolkit() { return m_toolkit; }

    // The widget of the control of that name.
    template <typename Widget> Widget& control(const QString& name) const
    {
        auto* widget = window().findChild<Widget*>(name);
        if (!widget)
            throw std::logic_error("no widget " + name.toStdString() + " of that class");
        return *widget;
    }

    TemporaryFolder drive;
    FakeVolumes volumes;
    RecordingMessageBox messages;

private:
    std::optional<TemporaryFolder> m_driveD;
    QtToolkit m_toolkit;
    std::unique_ptr<Main> m_main;
};

} // namespace sorvane::test
