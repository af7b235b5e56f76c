/*
 * Sets up Main over fake drives that are temporary folders; load() and open() each replace any
 * Main held before, and main(), window() and control() need one of them to have run first.
 */
#include "tests/toolkit/qt/main_under_test.h"

#include "toolkit/qt/qt_window.h"

#include <QTest>

namespace sorvane::test {

// volumes and messages are declared ahead of m_toolkit, so they are already built when its
// constructor receives them.
MainUnderTest::MainUnderTest() : m_toolkit(volumes, messages)
{
    volumes.add(drive.native(), nativeText("C"));
    volumes.setWorkingFolder(drive.native());
}

const TemporaryFolder& MainUnderTest::addDriveD()
{
    m_driveD.emplace();
    volumes.add(m_driveD->native(), nativeText("D"));
    return *m_driveD;
}

void MainUnderTest::load()
{
    m_main = std::make_unique<Main>(m_toolkit);
    m_main->readWorkingFolder();
}

bool MainUnderTest::open()
{
    m_main = std::make_unique<Main>(m_toolkit);
    m_main->show();
    return QTest::qWaitForWindowActive(&window());
}

QWidget& MainUnderTest::window() const
{
    return dynamic_cast<QtWindow&>(m_main->window()).widget();
}

} // namespace sorvane::test
