/*
 * Builds the Qt run-time library in one of two ways: owning its application, drives and message
 * box, or borrowing the last two inside an existing application. Both ways fill the same
 * references, so windows, dispatcher and posted work run alike over either.
 */
#include "toolkit/qt/qt_toolkit.h"

#include "system/volumes.h"
#include "toolkit/qt/qt_message_box.h"
#include "toolkit/qt/qt_window.h"

#include <QApplication>
#include <QObject>

namespace sorvane {

namespace {

std::unique_ptr<QApplication> makeApplication(int& argc, char** argv)
{
    auto application = std::make_unique<QApplication>(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.sorvane.Sorvane"));
    return application;
}

} // namespace

// The owned objects are declared before the references bound to them, so each is built first. The
// application comes before them all, as widgets need one.
QtToolkit::QtToolkit(int& argc, char** argv)
    : m_application(makeApplication(argc, argv)), m_posted(std::make_unique<QObject>()),
      m_systemVolumes(systemVolumes()), m_systemMessageBox(std::make_unique<QtMessageBox>()),
      m_volumes(*m_systemVolumes), m_messageBox(*m_systemMessageBox), m_dispatcher(m_messageBox)
{}

QtToolkit::QtToolkit(const Volumes& volumes, MessageBox& messageBox)
    : m_posted(std::make_unique<QObject>()), m_volumes(volumes), m_messageBox(messageBox),
      m_dispatcher(m_messageBox)
{}

QtToolkit::~QtToolkit() = default;

std::unique_ptr<Window> QtToolkit::loadWindow(const FormLayout& layout)
{
    return std::make_unique<QtWindow>(
        layout, m_dispatcher, m_volumes, m_tasks,
        [this](std::function<void()> work) { post(std::move(work)); });
}

void QtToolkit::post(std::function<void()> work)
{
    // Queued even when called on the window thread, so the work runs on a later turn of the event
    // loop, never inside post().
    QMetaObject::invokeMethod(m_posted.get(), std::move(work), Qt::QueuedConnection);
}

int QtToolkit::run()
{
    return QApplication::exec();
}

} // namespace sorvane
