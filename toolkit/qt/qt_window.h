#pragma once

#include "runtime/folder_reads.h"
#include "runtime/form_builder.h"
#include "runtime/form_layout.h"
#include "runtime/user_events.h"
#include "runtime/window.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class QEventLoop;
class QKeySequence;
class QWidget;

namespace sorvane {

class Dispatcher;
class FormWidget;
class QtCommandButton;
class QtDirListBox;
class QtDriveListBox;
class QtTextBox;
class TaskRunner;

// A window built with Qt widgets from its form layout. Each control's widget carries the
// control's name as its objectName.
class QtWindow : public Window, private NativeControls
{
public:
    // The post takes the drives' answers to the window thread.
    QtWindow(const FormLayout& layout, Dispatcher& dispatcher, const Volumes& volumes,
             TaskRunner& tasks, EventVolumes::Post post);
    ~QtWindow() override;

    void show() override;
    void showModal(const Window& owner) override;
    void unload() override;
    bool isLoaded() const override { return m_loaded; }

    QWidget& widget() const;

private:
    void create(const ControlLayout& control, const ControlLayout* frame) override;
    QWidget* makeControl(const ControlLayout& control, QWidget& container);
    // The label's buddy: screen readers read it with that control.
    void linkLabel(const ControlLayout& label, const ControlLayout& labelled) override;
    void setTabOrder(const std::vector<const ControlLayout*>& controls) override;
    // A label's buddy, a frame's first control: where Alt and the key move the focus.
    void linkAccessKey(const ControlLayout& caption, const ControlLayout& target) override;
    void addShortcut(const QKeySequence& keys, const std::function<void()>& procedure);
    void showHiddenFolders(bool shown);
    void closed();

    EventVolumes m_volumes;
    EventVolumes::Post m_post;
    FolderReads m_reads;
    UserEvents m_events;
    StartUpPosition m_startUpPosition;

    std::vector<std::unique_ptr<QtDriveListBox>> m_drives;
    std::vector<std::unique_ptr<QtDirListBox>> m_dirs;
    std::vector<std::unique_ptr<FileListBox>> m_files;
    std::vector<std::unique_ptr<QtTextBox>> m_texts;
    std::vector<std::unique_ptr<QtCommandButton>> m_buttons;
    // Declared after the controls, so that the widgets go first and nothing of a control is
    // left for a dying widget to call.
    std::unique_ptr<FormWidget> m_form;
    std::map<std::string, QWidget*> m_widgets; // by control name; the form owns them

    QWidget* m_firstFocus = nullptr;
    // The window a modal window opens over; none for a window shown on its own.
    const QWidget* m_owner = nullptr;
    QEventLoop* m_modalLoop = nullptr;
    bool m_loaded = true;
    bool m_showsHiddenFolders = false;
};

} // namespace sorvane
