#include "toolkit/win32/win32_window.h"

#include "resources/resource_ids.h"
#include "runtime/file_list_box.h"
#include "runtime/form_builder.h"
#include "system/native_string.h"
#include "toolkit/win32/dpi.h"
#include "toolkit/win32/owner_drawn_item.h"
#include "toolkit/win32/placement.h"
#include "toolkit/win32/win32_command_button.h"
#include "toolkit/win32/win32_dir_list_box.h"
#include "toolkit/win32/win32_drive_list_box.h"
#include "toolkit/win32/win32_text_box.h"
#include "toolkit/win32/win32_toolkit.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace sorvane {

namespace {

constexpr int firstControlId = 100;

// The program's built-in pictures by the names the layouts give them.
int pictureResource(const std::string& name)
{
    if (name == "sorvane.png")
        return SORVANE_ICON;
    if (name == "about.png")
        return SORVANE_ABOUT_PICTURE;
    return 0;
}

DWORD windowStyle(const FormLayout& form)
{
    // Not clipping its children: a frame leaves its inside for the window to paint.
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    const bool sizable = form.border == BorderStyle::Sizable;
    if (sizable)
        style |= WS_THICKFRAME;
    if (form.minButton)
        style |= WS_MINIMIZEBOX;
    if (form.maxButton && sizable)
        style |= WS_MAXIMIZEBOX;
    return style;
}

DWORD staticAlignment(Alignment alignment)
{
    switch (alignment) {
    case Alignment::Right:
        return SS_RIGHT;
    case Alignment::Center:
        return SS_CENTER;
    case Alignment::Left:
        break;
    }
    return SS_LEFT;
}

} // namespace

Win32Window::Win32Window(const FormLayout& layout, Win32Toolkit& toolkit, const Volumes& volumes)
    : m_toolkit(toolkit), m_volumes(volumes), m_reads(toolkit.tasks()),
      m_events(toolkit.dispatcher(), m_volumes, toolkit.tasks()), m_layout(layout)
{
    const EventVolumes::Snapshot loading(m_volumes);
    createWindow(layout);
    try {
        sizeWindow(m_dpi);
        buildForm(layout, *this);
        setIcons(m_dpi);
    } catch (...) {
        DestroyWindow(m_window);
        throw;
    }
    m_toolkit.windowLoaded();
}

Win32Window::~Win32Window()
{
    if (m_window)
        unload();
}

void Win32Window::createWindow(const FormLayout& layout)
{
    m_style = windowStyle(layout);
    m_extendedStyle = WS_EX_CONTROLPARENT;
    const NativeString caption = nativeText(layout.caption);
    m_window =
        CreateWindowExW(m_extendedStyle, formWindowClass, caption.c_str(), m_style, CW_USEDEFAULT,
                        CW_USEDEFAULT, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!m_window)
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "Cannot create the window " + layout.name);
    m_dpi = windowDpi(m_window);
    m_font = createMessageFont(m_dpi);
}

void Win32Window::create(const ControlLayout& control, const ControlLayout* frame)
{
    if (!control.visible) {
        // Never shown, so it has no window: the list only serves the window's code.
        if (control.controlClass == ControlClass::FileListBox) {
            m_files.push_back(std::make_unique<FileListBox>(m_volumes.workingFolder(),
                                                            nativeText(control.pattern), m_reads));
            add(control.name, *m_files.back());
        }
        return;
    }
    const int id = firstControlId + static_cast<int>(m_placed.size());
    // Known before the control is made, for the sizes its creation asks the window for.
    m_placed.push_back({nullptr, &control, frame ? frame->left : 0, frame ? frame->top : 0});
    Placed& placed = m_placed.back();
    if (control.controlClass == ControlClass::PictureBox)
        loadPicture(control, m_dpi);
    placed.handle =
        makeControl(control, {m_window, id, controlRect(placed, m_dpi), m_font.get(), m_dpi});
    if (control.controlClass == ControlClass::PictureBox)
        showPicture(placed.handle);
    m_handles[control.name] = placed.handle;
}

void Win32Window::linkLabel(const ControlLayout&, const ControlLayout&)
{
    // Readers take a static's text as the name of the control after it, where it was made.
}

void Win32Window::setTabOrder(const std::vector<const ControlLayout*>& controls)
{
    // Tab follows the child windows in the order they were made, which is this order.
    if (!controls.empty())
        m_firstFocus = controlHandle(controls.front()->name);
}

HWND Win32Window::makeControl(const ControlLayout& control, const ControlPlace& place)
{
    const NativeString caption = nativeText(control.caption);
    const NativeString marked = nativeText(markedCaption(control));
    const EventRunner events = [this](const std::function<void()>& procedure) {
        runEvent(procedure);
    };
    switch (control.controlClass) {
    case ControlClass::Frame:
        return createChild(WC_BUTTONW, marked.c_str(), BS_GROUPBOX, 0, place);
    case ControlClass::Label:
        // A label without an access key shows every "&" as itself.
        return control.accessKey
                   ? createChild(WC_STATICW, marked.c_str(), staticAlignment(control.alignment), 0,
                                 place)
                   : createChild(WC_STATICW, caption.c_str(),
                                 staticAlignment(control.alignment) | SS_NOPREFIX, 0, place);
    case ControlClass::PictureBox:
        return createChild(WC_STATICW, L"", SS_BITMAP, 0, place);
    case ControlClass::DriveListBox: {
        m_drives.push_back(
            std::make_unique<Win32DriveListBox>(m_volumes, events, m_toolkit.icons(), place));
        add(control.name, *m_drives.back());
        m_controls[place.id] = m_drives.back().get();
        return m_drives.back()->handle();
    }
    case ControlClass::DirListBox: {
        m_dirs.push_back(std::make_unique<Win32DirListBox>(
            m_volumes, m_reads, events, m_toolkit.icons(), place, nativeText(spokenName(control)),
            [this] { runEvent([this] { refresh(); }); }));
        add(control.name, *m_dirs.back());
        m_controls[place.id] = m_dirs.back().get();
        return m_dirs.back()->handle();
    }
    case ControlClass::FileListBox: {
        m_files.push_back(std::make_unique<FileListBox>(m_volumes.workingFolder(),
                                                        nativeText(control.pattern), m_reads));
        add(control.name, *m_files.back());
        return createChild(WC_STATICW, L"", 0, 0, place);
    }
    case ControlClass::TextBox: {
        m_texts.push_back(
            std::make_unique<Win32TextBox>(caption, control.alignment == Alignment::Center, place));
        add(control.name, *m_texts.back());
        m_controls[place.id] = m_texts.back().get();
        return m_texts.back()->handle();
    }
    case ControlClass::CommandButton: {
        m_buttons.push_back(
            std::make_unique<Win32CommandButton>(marked.c_str(), control.isDefault, events, place));
        Win32CommandButton& button = *m_buttons.back();
        if (control.isDefault)
            m_defaultButton = place.id;
        if (control.isCancel)
            m_cancelButton = &button;
        add(control.name, button);
        m_controls[place.id] = &button;
        return button.handle();
    }
    }
    throw std::logic_error("The control " + control.name + " has a class no window can hold.");
}

HWND Win32Window::controlHandle(const std::string& name) const
{
    const auto found = m_handles.find(name);
    return found == m_handles.end() ? nullptr : found->second;
}

void Win32Window::sizeWindow(UINT dpi)
{
    const SIZE client{twipsToPixels(m_layout.clientWidth, dpi),
                      twipsToPixels(m_layout.clientHeight, dpi)};
    const SIZE outer = windowSizeForClient(client, m_style, m_extendedStyle, dpi);
    SetWindowPos(m_window, nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::layOut(UINT dpi)
{
    m_dpi = dpi;
    sizeWindow(dpi);
    for (const Placed& placed : m_placed) {
        SendMessageW(placed.handle, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.get()), FALSE);
        if (const auto control = m_controls.find(GetDlgCtrlID(placed.handle));
            control != m_controls.end())
            control->second->applyDpi(dpi, twipsToPixels(placed.layout->height, dpi));
        if (placed.layout->controlClass == ControlClass::PictureBox) {
            loadPicture(*placed.layout, dpi);
            showPicture(placed.handle);
        }
        const RECT rect = controlRect(placed, dpi);
        SetWindowPos(placed.handle, nullptr, rect.left, rect.top, rect.right - rect.left,
                     rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    setIcons(dpi);
    InvalidateRect(m_window, nullptr, TRUE);
}

RECT Win32Window::controlRect(const Placed& placed, UINT dpi) const
{
    const ControlLayout& control = *placed.layout;
    const int left = twipsToPixels(placed.offsetLeft + control.left, dpi);
    const int top = twipsToPixels(placed.offsetTop + control.top, dpi);
    int width = twipsToPixels(control.width, dpi);
    int height = twipsToPixels(control.height, dpi);
    if (control.controlClass == ControlClass::PictureBox) {
        if (m_picture && control.autoSize) {
            BITMAP picture{};
            GetObjectW(m_picture.get(), sizeof picture, &picture);
            width = picture.bmWidth;
            height = picture.bmHeight;
        }
    } else if (control.controlClass == ControlClass::Label && control.autoSize) {
        // Sized to its text on one line.
        const HDC context = GetDC(nullptr);
        const HGDIOBJ previous = SelectObject(context, m_font.get());
        // Made at this size, so measured from the caption as the control will show it.
        const NativeString text =
            nativeText(control.accessKey ? markedCaption(control) : control.caption);
        RECT extent{0, 0, 0, 0};
        DrawTextW(context, text.c_str(), -1, &extent,
                  DT_CALCRECT | DT_SINGLELINE | (control.accessKey ? 0 : DT_NOPREFIX));
        SelectObject(context, previous);
        ReleaseDC(nullptr, context);
        width = extent.right;
        height = extent.bottom;
    } else if (control.controlClass == ControlClass::DriveListBox) {
        // A drop-down list's window reaches down over its open list, room for eight drives; the
        // closed list shows only its field, whose height its item height sets.
        height += 8 * listItemHeight(m_font.get(), dpi);
    }
    return {left, top, left + width, top + height};
}

void Win32Window::measureItem(MEASUREITEMSTRUCT& item) const
{
    // Asked by an owner-drawn list as it is made, before it has been placed.
    const auto index = static_cast<std::size_t>(static_cast<int>(item.CtlID) - firstControlId);
    if (index >= m_placed.size())
        return;
    const ControlLayout& control = *m_placed[index].layout;
    if (item.CtlType == ODT_COMBOBOX && item.itemID == static_cast<UINT>(-1))
        item.itemHeight = static_cast<UINT>(fieldItemHeight(twipsToPixels(control.height, m_dpi)));
    else
        item.itemHeight = static_cast<UINT>(listItemHeight(m_font.get(), m_dpi));
}

void Win32Window::setIcons(UINT dpi)
{
    const int resource = pictureResource(m_layout.icon);
    if (!resource)
        return;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const auto load = [&](int metric) {
        const int size = systemMetric(metric, dpi);
        return IconHandle(static_cast<HICON>(
            LoadImageW(instance, MAKEINTRESOURCEW(resource), IMAGE_ICON, size, size, 0)));
    };
    IconHandle big = load(SM_CXICON);
    IconHandle small = load(SM_CXSMICON);
    SendMessageW(m_window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.get()));
    SendMessageW(m_window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.get()));
    m_bigIcon = std::move(big);
    m_smallIcon = std::move(small);
}

void Win32Window::loadPicture(const ControlLayout& control, UINT dpi)
{
    const int resource = pictureResource(control.picture);
    if (!resource)
        return;
    // Drawn at its size in pixels of 96 DPI, scaled as the window is.
    BitmapHandle picture(
        static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource),
                                        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    if (!picture)
        return;
    if (dpi != 96) {
        BITMAP size{};
        GetObjectW(picture.get(), sizeof size, &size);
        // The copy takes the loaded picture's place and deletes it.
        picture = BitmapHandle(static_cast<HBITMAP>(
            CopyImage(picture.release(), IMAGE_BITMAP, scaledPixels(size.bmWidth, dpi),
                      scaledPixels(size.bmHeight, dpi), LR_COPYDELETEORG | LR_CREATEDIBSECTION)));
    }
    m_picture = std::move(picture);
}

void Win32Window::showPicture(HWND control) const
{
    if (m_picture)
        SendMessageW(control, STM_SETIMAGE, IMAGE_BITMAP,
                     reinterpret_cast<LPARAM>(m_picture.get()));
}

void Win32Window::centre()
{
    const HWND reference = m_owner ? m_owner : m_window;
    RECT around = workAreaOf(reference);
    if (m_layout.startUpPosition == StartUpPosition::CenterOwner && m_owner)
        GetWindowRect(m_owner, &around);
    centreWindow(m_window, around, reference);
}

void Win32Window::show()
{
    if (!m_window || IsWindowVisible(m_window))
        return;
    centre();
    // Drawn once the caller's first reads are done, or as soon as one of them takes long: a
    // window that fills its lists within a moment then draws them once, filled.
    ShowWindow(m_window, SW_SHOWNORMAL);
    if (m_firstFocus)
        SetFocus(m_firstFocus);
}

void Win32Window::showModal(const Window& owner)
{
    // Owned by the window that opens it: kept above it, centred over it, and that window takes no
    // input while this one is open.
    m_owner = static_cast<const Win32Window&>(owner).handle();
    SetWindowLongPtrW(m_window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(m_owner));
    m_modal = true;
    if (m_owner)
        EnableWindow(m_owner, FALSE);
    show();
    MSG message;
    while (m_loaded) {
        const int got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            // The program is ending: the outer loop sees the end too.
            if (got == 0)
                PostQuitMessage(static_cast<int>(message.wParam));
            unload();
            break;
        }
        Win32Toolkit::deliver(message);
    }
    m_modal = false;
}

void Win32Window::unload()
{
    if (!m_window)
        return;
    // The owner takes input again before this window goes, so that it becomes the active one.
    if (m_modal && m_owner) {
        EnableWindow(m_owner, TRUE);
        SetActiveWindow(m_owner);
    }
    DestroyWindow(m_window);
}

void Win32Window::destroyed()
{
    m_window = nullptr;
    m_loaded = false;
    m_toolkit.windowUnloaded();
}

void Win32Window::runEvent(const std::function<void()>& procedure)
{
    m_toolkit.eventStarted(m_window);
    m_events.run(procedure);
    m_toolkit.eventEnded();
}

void Win32Window::readAfresh()
{
    runEvent([this] { refresh(); });
}

HWND Win32Window::focusedButton() const
{
    const HWND focus = GetFocus();
    const auto button =
        std::find_if(m_buttons.begin(), m_buttons.end(),
                     [&](const auto& candidate) { return candidate->handle() == focus; });
    return button == m_buttons.end() ? nullptr : focus;
}

void Win32Window::showDefaultButton()
{
    const HWND focus = focusedButton();
    const HWND fallback = m_defaultButton ? GetDlgItem(m_window, m_defaultButton) : nullptr;
    for (const auto& button : m_buttons) {
        const bool isDefault = focus ? button->handle() == focus : button->handle() == fallback;
        SendMessageW(button->handle(), BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                     TRUE);
    }
}

void Win32Window::moveFocus(HWND control)
{
    if (!control)
        return;
    // As Tab does, a text box reached this way has its text selected, ready to be typed over.
    if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessageW(control, EM_SETSEL, 0, -1);
    SetFocus(control);
}

void Win32Window::pressCancel()
{
    if (m_cancelButton && IsWindowEnabled(m_cancelButton->handle()))
        m_cancelButton->press();
}

bool Win32Window::handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_PAINT:
        if (!m_drawn) {
            // The drives are asked for their facts once the window stands drawn.
            m_drawn = true;
            Win32Toolkit& toolkit = m_toolkit;
            m_volumes.startAsking(
                [&toolkit](std::function<void()> work) { toolkit.post(std::move(work)); });
        }
        return false;
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (lParam) {
            const WORD code = HIWORD(wParam);
            if (code == BN_SETFOCUS || code == BN_KILLFOCUS)
                showDefaultButton();
            else if (const auto control = m_controls.find(id); control != m_controls.end())
                control->second->notified(code);
        } else if (id == IDCANCEL) {
            pressCancel();
        }
        return true;
    }
    case DM_GETDEFID: {
        // As in a dialog, a button with the focus is the one Enter presses.
        const int pressed = focusedButton() ? GetDlgCtrlID(focusedButton()) : m_defaultButton;
        result = pressed ? MAKELRESULT(pressed, DC_HASDEFID) : 0;
        return true;
    }
    case WM_NEXTDLGCTL:
        // Sent by IsDialogMessage for the access key of a label or a frame: the focus goes to
        // that control, then on to the next one in tab order, as in a dialog.
        moveFocus(lParam ? reinterpret_cast<HWND>(wParam)
                         : GetNextDlgTabItem(m_window, GetFocus(), wParam != 0));
        return true;
    case WM_MEASUREITEM:
        measureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        result = TRUE;
        return true;
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (const auto control = m_controls.find(static_cast<int>(item.CtlID));
            control != m_controls.end())
            control->second->drawItem(item);
        result = TRUE;
        return true;
    }
    case WM_ACTIVATE:
        // Focus is the window's own to keep: it comes back to the control that had it.
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus && IsChild(m_window, focus))
                m_lastFocus = focus;
        } else {
            SetFocus(m_lastFocus ? m_lastFocus : m_firstFocus);
        }
        return true;
    case WM_DPICHANGED: {
        const UINT dpi = HIWORD(wParam);
        // The controls let go of the old font before it goes.
        FontHandle old = std::exchange(m_font, createMessageFont(dpi));
        layOut(dpi);
        old.reset();
        const auto& suggested = *reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(m_window, nullptr, suggested.left, suggested.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return true;
    }
    case WM_MOUSEACTIVATE:
        // While a task runs, a click on the window neither brings it forward nor reaches it.
        if (!m_toolkit.taskWaiter().waiting())
            return false;
        result = MA_NOACTIVATEANDEAT;
        return true;
    case WM_CLOSE:
        // Nor does it close then, however the request came.
        if (!m_toolkit.taskWaiter().waiting())
            unload();
        return true;
    case WM_NCDESTROY:
        destroyed();
        return false;
    default:
        return false;
    }
}

} // namespace sorvane
