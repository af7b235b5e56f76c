#include "tests/support/fake_toolkit.h"

#include "runtime/command_button.h"
#include "runtime/dir_list_box.h"
#include "runtime/drive_list_box.h"
#include "runtime/file_list_box.h"
#include "runtime/form_builder.h"
#include "runtime/form_layout.h"
#include "runtime/text_box.h"
#include "runtime/window.h"
#include "tests/support/fake_volumes.h"

#include <memory>
#include <vector>

namespace sorvane::test {

namespace {

using Log = std::vector<std::string>;

class LoggedDriveListBox : public DriveListBox
{
public:
    LoggedDriveListBox(const Volumes& volumes, std::string name, Log& log)
        : DriveListBox(volumes), m_name(std::move(name)), m_log(log)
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
    LoggedDirListBox(const Volumes& volumes, TaskRunner& tasks, std::string name,
                     FakeToolkit& toolkit)
        : DirListBox(volumes, tasks), m_name(std::move(name)), m_toolkit(toolkit)
    {}

protected:
    void showFolder() override
    {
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
        : m_name(layout.name), m_toolkit(toolkit)
    {
        m_toolkit.built = {};
        buildForm(layout, *this);
    }

    void show() override {}
    void showModal(const Window&) override { m_toolkit.shownModally.push_back(m_name); }
    void unload() override { m_loaded = false; }
    bool isLoaded() const override { return m_loaded; }

private:
    void create(const ControlLayout& control, const ControlLayout* frame) override
    {
        m_toolkit.built.made.emplace_back(control.name, frame ? frame->name : "");
        const Volumes& volumes = m_toolkit.volumes();
        switch (control.controlClass) {
        case ControlClass::DriveListBox:
            add(control.name, keep(std::make_unique<LoggedDriveListBox>(volumes, control.name,
                                                                        m_toolkit.changes)));
            break;
        case ControlClass::DirListBox:
            add(control.name, keep(std::make_unique<LoggedDirListBox>(volumes, m_toolkit.tasks(),
                                                                      control.name, m_toolkit)));
            break;
        case ControlClass::FileListBox:
            add(control.name,
                keep(std::make_unique<FileListBox>(
                    volumes.workingFolder(), nativeText(control.pattern), m_toolkit.tasks())));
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
        m_owned.push_back(std::shared_ptr<void>(std::move(control)));
        return kept;
    }

    std::string m_name;
    FakeToolkit& m_toolkit;
    std::vector<std::shared_ptr<void>> m_owned;
    bool m_loaded = true;
};

} // namespace

std::unique_ptr<Window> FakeToolkit::loadWindow(const FormLayout& layout)
{
    loaded.push_back(layout.name);
    return std::make_unique<FakeWindow>(layout, *this);
}

} // namespace sorvane::test
