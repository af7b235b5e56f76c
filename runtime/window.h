#pragma once

#include "runtime/event_procedure.h"

#include <functional>
#include <map>
#include <string>

namespace sorvane {

class CommandButton;
class DirListBox;
class DriveListBox;
class FileListBox;
class TextBox;

// A loaded window and the controls it was built with, found by their names. The toolkit owns
// the controls; the window code wires their event procedures.
class Window
{
public:
    virtual ~Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    DriveListBox& driveListBox(const std::string& name) const;
    DirListBox& dirListBox(const std::string& name) const;
    FileListBox& fileListBox(const std::string& name) const;
    TextBox& textBox(const std::string& name) const;
    CommandButton& commandButton(const std::string& name) const;

    // What the window does when the user asks for its folders to be read afresh: F5, or opening
    // the folder that is already open. Runs through the dispatcher, like a click.
    void setRefreshHandler(std::function<void()> procedure) { m_refresh.set(std::move(procedure)); }

    virtual void show() = 0;
    // Shows the window modal to the whole program, over the window that opens it and tied to it,
    // whichever window has the focus; returns once it is unloaded.
    virtual void showModal(const Window& owner) = 0;
    virtual void unload() = 0;
    virtual bool isLoaded() const = 0;

protected:
    Window() = default;

    void refresh() const { m_refresh.run(); }

    void add(const std::string& name, DriveListBox& control) { m_drives[name] = &control; }
    void add(const std::string& name, DirListBox& control) { m_dirs[name] = &control; }
    void add(const std::string& name, FileListBox& control) { m_files[name] = &control; }
    void add(const std::string& name, TextBox& control) { m_texts[name] = &control; }
    void add(const std::string& name, CommandButton& control) { m_buttons[name] = &control; }

private:
    std::map<std::string, DriveListBox*> m_drives;
    std::map<std::string, DirListBox*> m_dirs;
    std::map<std::string, FileListBox*> m_files;
    std::map<std::string, TextBox*> m_texts;
    std::map<std::string, CommandButton*> m_buttons;
    EventProcedure m_refresh;
};

} // namespace sorvane
