#pragma once

#include "runtime/folder_reads.h"
#include "runtime/form_builder.h"
#include "runtime/form_layout.h"
#include "runtime/user_events.h"
#include "runtime/window.h"
#include "system/windows_api.h"
#include "toolkit/win32/child_control.h"
#include "toolkit/win32/gdi_handle.h"

#include <map>
#include <memory>
#include <vector>

namespace sorvane {

class FileListBox;
class Win32CommandButton;
class Win32DirListBox;
class Win32DriveListBox;
class Win32TextBox;
class Win32Toolkit;

// A window built with CreateWindowExW from its form layout: the controls are children of the
// window in their tab order (a frame's controls are its siblings, drawn within it), placed in
// twips at the window's DPI, in the system's message font. Tab, Shift+Tab, Enter and Esc work as
// in a dialog.
class Win32Window : public Window, private NativeControls
{
public:
    Win32Window(const FormLayout& layout, Win32Toolkit& toolkit, const Volumes& volumes);
    ~Win32Window() override;

    void show() override;
    void showModal(const Window& owner) override;
    void unload() override;
    bool isLoaded() const override { return m_loaded; }

    HWND handle() const { return m_window; }
    // The control window of a control of the layout, or null (File1 has none).
    HWND controlHandle(const std::string& name) const;

    // Runs a user's event procedure under the window: through the dispatcher, under one snapshot
    // of the drives, with the message boxes it raises owned by this window.
    void runEvent(const std::function<void()>& procedure);
    // F5: read the window's folders afresh.
    void readAfresh();

    // The window procedure's work for this window; false leaves the message to DefWindowProc.
    bool handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

private:
    struct Placed
    {
        HWND handle;
        const ControlLayout* layout;
        int offsetLeft; // twips: the frame's corner, for a control inside a frame
        int offsetTop;
    };

    void createWindow(const FormLayout& layout);
    void create(const ControlLayout& control, const ControlLayout* frame) override;
    void linkLabel(const ControlLayout& label, const ControlLayout& labelled) override;
    void setTabOrder(const std::vector<const ControlLayout*>& controls) override;
    HWND makeControl(const ControlLayout& control, const ControlPlace& place);
    void sizeWindow(UINT dpi);
    // Places and sizes the controls afresh, at a new DPI with a new font.
    void layOut(UINT dpi);
    // Where a control goes in the client area at a DPI, with the window's font.
    RECT controlRect(const Placed& placed, UINT dpi) const;
    void measureItem(MEASUREITEMSTRUCT& item) const;
    void setIcons(UINT dpi);
    void loadPicture(const ControlLayout& control, UINT dpi);
    void showPicture(HWND control) const;
    void centre();
    // The button that has the focus, or null.
    HWND focusedButton() const;
    // The focused button shows as the default one, otherwise the window's default button.
    void showDefaultButton();
    void moveFocus(HWND control);
    void pressCancel();
    void destroyed();

    Win32Toolkit& m_toolkit;
    EventVolumes m_volumes;
    FolderReads m_reads;
    UserEvents m_events;
    const FormLayout& m_layout;
    HWND m_window = nullptr;
    HWND m_owner = nullptr;
    DWORD m_style = 0;
    DWORD m_extendedStyle = 0;
    UINT m_dpi = 96;
    FontHandle m_font;
    IconHandle m_bigIcon;
    IconHandle m_smallIcon;
    BitmapHandle m_picture;

    std::vector<std::unique_ptr<Win32DriveListBox>> m_drives;
    std::vector<std::unique_ptr<Win32DirListBox>> m_dirs;
    std::vector<std::unique_ptr<FileListBox>> m_files;
    std::vector<std::unique_ptr<Win32TextBox>> m_texts;
    std::vector<std::unique_ptr<Win32CommandButton>> m_buttons;
    std::map<int, ChildControl*> m_controls; // by control id
    std::map<std::string, HWND> m_handles;   // by control name
    std::vector<Placed> m_placed;

    int m_defaultButton = 0; // control ids; 0 for none
    Win32CommandButton* m_cancelButton = nullptr;
    HWND m_firstFocus = nullptr;
    HWND m_lastFocus = nullptr;
    bool m_loaded = true;
    bool m_modal = false;
    bool m_drawn = false;
};

} // namespace sorvane
