/*
 * Builds windows from form layouts without any widgets and records in the toolkit what was built
 * and what changed. loadWindow makes a FakeWindow, which hands itself to buildForm as the maker of
 * native controls. Window and choosers keep references to the toolkit, so it must outlive them.
 * Posted work waits in a queue guarded by a mutex until the test drains it with runPosted.
 */
#include "tests/support/fake_toolkit.h"

#include "runtime/command_button.h"
#include "runtime/dir_list_box.h"
#include "runtime/drive_list_box.h"
#include "runtime/file_list_box.h"
#include "runtime/folder_reads.h"
#include "runtime/form_builder.h"
#include "runtime/form_layout.h"
#include "runtime/text_box.h"
#include "runtime/window.h"
#include "tests/support/fake_volumes.h"

#include <memory>
#include <utility>
#include <vector>

namespace sorvane::test {

namespace {

using Log = std::vector<std::string>;

// Writes to a log it only refers to, so its entries and those of the folder choosers stand in one
// common order.
class LoggedDriveListBox : public DriveListBox
{
public:
    LoggedDriveListBox(EventVolumes& drives, std::string name, Log& log)
        : DriveListBox(drives), m_name(std::move(name)), m_log(log)
    {}

protected:
    void showDrive() override { m_log.push_back(m_name); }

private:
    std::string m_name;
    Log& m_log;
};

class LoggedDirListBox : public DirListBox
{
public:
    LoggedDirListBox(const Volumes& volumes, FolderReads& reads, std::string name,
                     FakeToolkit& toolkit)
        : DirListBox(volumes, reads), m_name(std::move(name)), m_toolkit(toolkit)
    {}

protected:
    void showFolder() override
    {
        // Logged before the hook runs, so the hook already finds this change as the last entry.
        m_toolkit.changes.push_back(m_name);
        if (m_toolkit.whileShowing)
            m_toolkit.whileShowing(m_name);
    }

private:
    std::string m_name;
    FakeToolkit& m_toolkit;
};

class PlainTextBox : public TextBox
{
public:
    NativeString Text() const override { return m_text; }
    void setText(const NativeString& text) override { m_text = text; }

private:
    NativeString m_text;
};

// Built by the run-time like every window; what it was given is written to the toolkit.
class FakeWindow : public Window, private NativeControls
{
public:
    FakeWindow(const FormLayout& layout, FakeToolkit& toolkit)
        : m_name(layout.name), m_toolkit(toolkit), m_drives(toolkit.volumes()),
          m_reads(toolkit.tasks())
    {
        // Cleared first, so that the record describes this window alone. Building can call the
        // overrides below from here because the members are initialised by the time the
        // constructor's body runs.
        m_toolkit.built = {};
        buildForm(layout, *this);
    }

    void show() override
    {
        // Work handed to this function is only queued in the toolkit; it runs on the thread that
        // calls runPosted.
        m_drives.startAsking(
            [this](std::function<void()> work) { m_toolkit.post(std::move(work)); });
    }
    void showModal(const Window&) override { m_toolkit.shownModally.push_back(m_name); }
    // Only the flag changes; the controls live on until the window is destroyed.
    void unload() override { m_loaded = false; }
    bool isLoaded() const override { return m_loaded; }

private:
    void create(const ControlLayout& control, const ControlLayout* frame) override
    {
        m_toolkit.built.made.emplace_back(control.name, frame ? frame->name : "");
        // The folder and file choosers work from the same drives object as the drive chooser, seen
        // here through its base type.
        const Volumes& volumes = m_drives;
        switch (control.controlClass) {
        case ControlClass::DriveListBox:
            add(control.name, keep(std::make_unique<LoggedDriveListBox>(m_drives, control.name,
                                                                        m_toolkit.changes)));
            break;
        case ControlClass::DirListBox:
            add(control.name, keep(std::make_unique<LoggedDirListBox>(volumes, m_reads,
                                                                      control.name, m_toolkit)));
            break;
        case ControlClass::FileListBox:
            // The plain class and not a logging one, so a file list adds nothing to the toolkit's
            // changes.
            add(control.name, keep(std::make_unique<FileListBox>(
                                  volumes.workingFolder(), nativeText(control.pattern), m_reads)));
            break;
        case ControlClass::TextBox: {
            auto& text = keep(std::make_unique<PlainTextBox>());
            text.setText(nativeText(control.caption));
            add(control.name, text);
            break;
        }
        case ControlClass::CommandButton:
            add(control.name, keep(std::make_unique<CommandButton>()));
            break;
        // No object is made for these, but the entry added above still records them with their
        // frame.
        case ControlClass::Frame:
        case ControlClass::Label:
        case ControlClass::PictureBox:
            break;
        }
    }

    void linkLabel(const ControlLayout& label, const ControlLayout& labelled) override
    {
        m_toolkit.built.labels.emplace_back(label.name, labelled.name);
    }

    void setTabOrder(const std::vector<const ControlLayout*>& controls) override
    {
        for (const ControlLayout* control : controls)
            m_toolkit.built.tabOrder.push_back(control->name);
    }

    template <typename Control> Control& keep(std::unique_ptr<Control> control)
    {
        Control& kept = *control;
        // A shared_ptr<void> remembers how to delete the real type, so one vector can own controls
        // of unrelated classes. The reference taken before the move stays good, since the object
        // itself does not move.
        m_owned.push_back(std::shared_ptr<void>(std::move(control)));
        return kept;
    }

    std::string m_name;
    FakeToolkit& m_toolkit;
    EventVolumes m_drives;
    FolderReads m_reads;
    // Declared after m_drives and m_reads, and so destroyed before them: the controls go while the
    // objects they were given still exist.
    std::vector<std::shared_ptr<void>> m_owned;
    bool m_loaded = true;
};

} // namespace

void FakeToolkit::post(std::function<void()> work)
{
    {
        // The lock ends before the notification, so a woken waiter does not run straight into a
        // mutex still held.
        const std::lock_guard lock(m_postedMutex);
        m_posted.push_back(std::move(work));
    }
    m_postedChanged.notify_all();
}

void FakeToolkit::runPosted()
{
    std::vector<std::function<void()>> posted;
    {
        std::unique_lock lock(m_postedMutex);
        // Blocks for as long as nothing is posted, so call it only when work is sure to come.
        m_postedChanged.wait(lock, [this] { return !m_posted.empty(); });
        // Taking the whole queue lets the work run without the lock, so it may post again. With A
        // and B queued and A posting C, this call runs A and B, and C waits for the next.
        posted = std::exchange(m_posted, {});
    }
    for (const auto& work : posted)
        work();
}

std::unique_ptr<Window> FakeToolkit::loadWindow(const FormLayout& layout)
{
    // Noted before the window is built, so the name is there even when building throws.
    loaded.push_back(layout.name);
    return std::make_unique<FakeWindow>(layout, *this);
}

} // namespace sorvane::test
