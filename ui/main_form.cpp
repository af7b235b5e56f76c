#include "ui/main_form.h"

#include "playlist/generate_playlist.h"
#include "runtime/command_button.h"
#include "runtime/dir_list_box.h"
#include "runtime/dispatcher.h"
#include "runtime/drive_list_box.h"
#include "runtime/file_list_box.h"
#include "runtime/text_box.h"
#include "runtime/toolkit.h"
#include "runtime/window.h"
#include "system/error.h"
#include "system/task_progress.h"
#include "system/task_runner.h"
#include "ui/about.h"
#include "ui/main_layout.h"

#include <exception>
#include <string>

namespace sorvane {

Main::Main(Toolkit& toolkit)
    : m_toolkit(toolkit), m_window(toolkit.loadWindow(mainLayout())),
      Drive1(m_window->driveListBox("Drive1")), Dir1(m_window->dirListBox("Dir1")),
      Drive2(m_window->driveListBox("Drive2")), Dir2(m_window->dirListBox("Dir2")),
      File1(m_window->fileListBox("File1")), Text1(m_window->textBox("Text1")),
      Command1(m_window->commandButton("Command1")), Command2(m_window->commandButton("Command2")),
      Command3(m_window->commandButton("Command3"))
{
    Drive1.setChangeHandler([this] { Drive1_Change(); });
    Dir1.setChangeHandler([this] { Dir1_Change(); });
    Drive2.setChangeHandler([this] { Drive2_Change(); });
    Command1.setClickHandler([this] { Command1_Click(); });
    Command2.setClickHandler([this] { Command2_Click(); });
    Command3.setClickHandler([this] { Command3_Click(); });
    m_window->setRefreshHandler([this] { readFoldersAfresh(); });
    Form_Load();
}

Main::~Main() = default;

void Main::show()
{
    // Shown first, so that a slow drive shows its progress over the window.
    m_window->show();
    readWorkingFolder();
}

void Main::readWorkingFolder()
{
    std::string failure;
    {
        // One action: one progress window for the three reads, and one Cancel for them all.
        const TaskRunner::Action reading(m_toolkit.tasks());
        try {
            // An unreadable working folder still opens, empty, so that the user can move away.
            for (DirListBox* chooser : {&Dir1, &Dir2}) {
                try {
                    chooser->refresh();
                } catch (const Error&) {
                }
            }
            File1.refresh();
        } catch (const TaskCancelled&) {
        } catch (const Error& error) {
            failure = error.what();
        }
    }
    // A list that could not be read is no empty list, and the user hears so at once.
    if (!failure.empty())
        m_toolkit.dispatcher().report(failure);
}

void Main::Form_Load()
{
    Text1.setText(nativeText("Playme.m3u"));
}

void Main::Command1_Click()
{
    m_window->unload();
}

void Main::Command2_Click()
{
    if (File1.isUnread() && !File1.readHasFailed())
        throw Error("The files of " + displayPath(File1.Path()) +
                    " have not been read yet. Press F5 to read the folder afresh.");
    if (File1.isUnread())
        throw Error("No playlist was written, since the files of " + displayPath(File1.Path()) +
                    " could not be read. Press F5 to read the folder afresh.");
    const PlaylistRequest request{
        .SourceDrive = Drive1.Drive(),
        .SourceFolder = Dir1.Path(),
        .FileNames = File1.namesAsRead(),
        .TargetDrive = Drive2.Drive(),
        .TargetFolder = Dir2.Path(),
        .PlaylistName = Text1.Text(),
    };
    GeneratePlaylist(request, File1.leftOut(), m_toolkit.messageBox(), m_toolkit.tasks());
}

void Main::Command3_Click()
{
    About about(m_toolkit);
    about.showModal(*m_window);
}

void Main::Drive1_Change()
{
    // A drive that cannot be read leaves Dir1 where it was; Drive1 then shows Dir1's drive again
    // and the target is not moved.
    const NativeString filesBefore = File1.Path();
    const NativeString folderBefore = Dir1.Path();
    try {
        Dir1.setPathToDrive(Drive1.Drive());
    } catch (...) {
        Drive1.restoreDrive(Dir1.volume().text);
        throw;
    }
    try {
        Drive2.setDrive(Drive1.Drive());
    } catch (const TaskCancelled&) {
        // One Cancel takes the whole pick back, the source side too.
        if (File1.Path() != filesBefore)
            File1.restorePrevious();
        Dir1.restorePath(folderBefore);
        Drive1.restoreDrive(Dir1.volume().text);
        throw;
    }
}

void Main::Dir1_Change()
{
    // A folder that cannot be read after all (gone meanwhile, no descriptors left) leaves File1
    // where it was; Dir1 then shows that folder again, so that Generate never joins one folder's
    // names to another folder.
    try {
        File1.setPath(Dir1.Path());
    } catch (...) {
        Dir1.restorePath(File1.Path());
        throw;
    }
    if (Drive1.Drive() != Drive2.Drive())
        return;
    try {
        Dir2.setPath(Dir1.Path());
    } catch (const TaskCancelled&) {
        // One Cancel takes the whole change back, File1 and Dir1 too.
        File1.restorePrevious();
        Dir1.restorePath(File1.Path());
        throw;
    }
}

void Main::Drive2_Change()
{
    try {
        Dir2.setPathToDrive(Drive2.Drive());
    } catch (...) {
        Drive2.restoreDrive(Dir2.volume().text);
        throw;
    }
}

void Main::readFoldersAfresh()
{
    // Each control is read even when another cannot be; the first failure is told.
    std::exception_ptr failure;
    std::exception_ptr cancel;
    const auto attempt = [&failure, &cancel](const auto& read) {
        try {
            read();
        } catch (const TaskCancelled&) {
            cancel = std::current_exception();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    };
    attempt([this] { File1.refresh(); });
    attempt([this] { Dir1.refresh(); });
    attempt([this] { Dir2.refresh(); });
    if (cancel) {
        // One Cancel takes the whole reading back: the lists read before it show what they
        // showed, and a failure among them is no longer told.
        File1.restorePrevious();
        Dir1.restoreSubfolders();
        Dir2.restoreSubfolders();
        std::rethrow_exception(cancel);
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace sorvane
