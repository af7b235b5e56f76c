/*
 * Serves a list box to accessibility clients through IAccessible, with the list itself as child id
 * 0 and its rows as ids from 1. answer(flags) hands the object out, and clients then hold it by
 * reference count. Many methods check their out pointer and go through the answer template, which
 * turns the id into a row and either works out the row's reply or passes the list's to the
 * system's standard object. After disconnect(), calls that need the list fail with
 * CO_E_OBJNOTCONNECTED, while the object lives on until its last Release.
 */
#include "toolkit/win32/accessible_list_rows.h"

#include "toolkit/win32/accessibility_library.h"

namespace sorvane {

namespace {

// The reply once disconnect() has cut the object from its list: a client may keep its reference
// longer than the window exists.
constexpr HRESULT gone = CO_E_OBJNOTCONNECTED;

// The client owns the string and frees it. The length is passed along, so the text needs no
// terminator. allocateString is called unchecked, which relies on answer(flags) handing out the
// object only when the library is loaded.
HRESULT giveString(const NativeString& text, BSTR* out)
{
    if (!out)
        return E_POINTER;
    *out = accessibilityLibrary().allocateString(text.data(), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

void giveNumber(LONG number, VARIANT* out)
{
    out->vt = VT_I4;
    out->lVal = number;
}

void giveNothing(VARIANT* out)
{
    out->vt = VT_EMPTY;
}

} // namespace

// The texts are kept by address, so they must stay alive until disconnect() is called.
AccessibleListRows::AccessibleListRows(HWND list, const AccessibleListTexts& texts)
    : m_list(list), m_texts(&texts)
{}

AccessibleListRows::~AccessibleListRows()
{
    if (m_whole)
        m_whole->Release();
}

// Takes the flags of the WM_GETOBJECT message and returns what the window procedure should reply.
// 0 means that no object is served, as when a library function could not be found.
LRESULT AccessibleListRows::answer(WPARAM flags)
{
    const AccessibilityLibrary& library = accessibilityLibrary();
    return library.loaded() ? library.resultFromObject(__uuidof(IAccessible), flags,
                                                       static_cast<IAccessible*>(this))
                            : 0;
}

// Called while clients may still hold references, so it drops what depends on the window but does
// not delete the object. Calling it twice does no harm.
void AccessibleListRows::disconnect()
{
    m_list = nullptr;
    m_texts = nullptr;
    if (m_whole) {
        m_whole->Release();
        m_whole = nullptr;
    }
}

// Turns a child id into a row index, with -1 for the list itself. In a list of 5 rows, id 0 gives
// -1, id 3 gives row 2, and id 6 is refused. It asks the list for its count, so callers check
// m_list first.
bool AccessibleListRows::rowOf(const VARIANT& child, LONG& row) const
{
    if (child.vt != VT_I4 || child.lVal < 0 || child.lVal > rowCount())
        return false;
    row = child.lVal - 1;
    return true;
}

LONG AccessibleListRows::rowCount() const
{
    const LRESULT count = SendMessageW(m_list, LB_GETCOUNT, 0, 0);
    // LB_ERR is negative and counts as an empty list.
    return count > 0 ? static_cast<LONG>(count) : 0;
}

// The standard object is created on first need and kept, with its one reference owned here. If
// creation fails the pointer stays null, so callers check the result, and the next call tries
// again.
IAccessible* AccessibleListRows::whole()
{
    const AccessibilityLibrary& library = accessibilityLibrary();
    if (!m_whole && library.loaded())
        library.standardObject(m_list, OBJID_CLIENT, __uuidof(IAccessible),
                               reinterpret_cast<void**>(&m_whole));
    return m_whole;
}

// The common path of the methods that take a child id: exactly one of the two functions runs, and
// its result is returned. forRow gets an index from 0, already checked against the count. A row's
// reply does not need the standard object, so it still works when that cannot be created.
template <typename ForList, typename ForRow>
HRESULT AccessibleListRows::answer(const VARIANT& child, ForList forList, ForRow forRow)
{
    if (!m_list)
        return gone;
    LONG row = -1;
    if (!rowOf(child, row))
        return E_INVALIDARG;
    if (row >= 0)
        return forRow(row);
    IAccessible* const list = whole();
    return list ? forList(*list) : E_FAIL;
}

HRESULT AccessibleListRows::QueryInterface(REFIID interfaceId, void** object)
{
    if (!object)
        return E_POINTER;
    // IUnknown and IDispatch are both reached through the IAccessible base. COM requires the same
    // IUnknown pointer from every query, since clients compare it to tell objects apart.
    if (interfaceId == __uuidof(IUnknown) || interfaceId == __uuidof(IDispatch) ||
        interfaceId == __uuidof(IAccessible))
        *object = static_cast<IAccessible*>(this);
    else if (interfaceId == __uuidof(IOleWindow))
        *object = static_cast<IOleWindow*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG AccessibleListRows::AddRef()
{
    return ++m_references;
}

ULONG AccessibleListRows::Release()
{
    // The count is copied to a local because the member no longer exists after the delete.
    const ULONG left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

// Reports no type information, in keeping with the E_NOTIMPL of the other IDispatch methods:
// clients must call through IAccessible directly.
HRESULT AccessibleListRows::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT AccessibleListRows::GetTypeInfo(UINT, LCID, ITypeInfo**)
{
    return E_NOTIMPL;
}

HRESULT AccessibleListRows::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

HRESULT AccessibleListRows::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*)
{
    return E_NOTIMPL;
}

HRESULT AccessibleListRows::GetWindow(HWND* window)
{
    if (!window)
        return E_POINTER;
    if (!m_list)
        return gone;
    *window = m_list;
    return S_OK;
}

HRESULT AccessibleListRows::ContextSensitiveHelp(BOOL)
{
    return E_NOTIMPL;
}

HRESULT AccessibleListRows::get_accParent(IDispatch** parent)
{
    if (!m_list)
        return gone;
    return whole() ? whole()->get_accParent(parent) : E_FAIL;
}

HRESULT AccessibleListRows::get_accChildCount(LONG* count)
{
    if (!count)
        return E_POINTER;
    if (!m_list)
        return gone;
    *count = rowCount();
    return S_OK;
}

HRESULT AccessibleListRows::get_accChild(VARIANT child, IDispatch** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!m_list)
        return gone;
    // The list's own id 0 gives row -1 and is refused too, as the list is not its own child.
    LONG row = -1;
    if (!rowOf(child, row) || row < 0)
        return E_INVALIDARG;
    // A row is a simple element, named by its id on the list.
    return S_FALSE;
}

HRESULT AccessibleListRows::get_accName(VARIANT child, BSTR* name)
{
    if (!name)
        return E_POINTER;
    return answer(
        child,
        [&](IAccessible& list) {
            // A name from the texts wins; without one, the standard object's name for the control
            // is used.
            const NativeString given = m_texts->listName();
            return given.empty() ? list.get_accName(child, name) : giveString(given, name);
        },
        [&](LONG row) {
            return giveString(m_texts->rowName(static_cast<std::size_t>(row)), name);
        });
}

HRESULT AccessibleListRows::get_accValue(VARIANT child, BSTR* value)
{
    if (!value)
        return E_POINTER;
    // Rows carry their text as their name and have no value. The out string is set to null so that
    // the client never frees a stray pointer.
    return answer(
        child, [&](IAccessible& list) { return list.get_accValue(child, value); },
        [&](LONG) {
            *value = nullptr;
            return DISP_E_MEMBERNOTFOUND;
        });
}

HRESULT AccessibleListRows::get_accDescription(VARIANT child, BSTR* description)
{
    if (!description)
        return E_POINTER;
    return answer(
        child, [&](IAccessible&) { return giveString(m_texts->listDescription(), description); },
        [&](LONG row) {
            return giveString(m_texts->rowDescription(static_cast<std::size_t>(row)), description);
        });
}

HRESULT AccessibleListRows::get_accRole(VARIANT child, VARIANT* role)
{
    if (!role)
        return E_POINTER;
    if (!m_list)
        return gone;
    LONG row = -1;
    if (!rowOf(child, row))
        return E_INVALIDARG;
    // Answered without the standard object, so the role is known even when that cannot be created.
    giveNumber(row < 0 ? ROLE_SYSTEM_LIST : ROLE_SYSTEM_LISTITEM, role);
    return S_OK;
}

HRESULT AccessibleListRows::get_accState(VARIANT child, VARIANT* state)
{
    if (!state)
        return E_POINTER;
    return answer(
        child, [&](IAccessible& list) { return list.get_accState(child, state); },
        [&](LONG row) {
            // Each row can be selected and focused; the other flags depend on the list at this
            // moment. Selected and focused are asked separately, as a row stays selected when the
            // focus leaves the list.
            LONG flags = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
            if (SendMessageW(m_list, LB_GETCURSEL, 0, 0) == row)
                flags |= STATE_SYSTEM_SELECTED;
            if (GetFocus() == m_list && SendMessageW(m_list, LB_GETCARETINDEX, 0, 0) == row)
                flags |= STATE_SYSTEM_FOCUSED;
            // A row scrolled out of view has a rectangle outside the client area. With a client
            // height of 200, a row from -32 to -16 shares nothing with it and is marked invisible
            // and offscreen; a row partly in view is not.
            RECT place{}, client{}, seen{};
            SendMessageW(m_list, LB_GETITEMRECT, static_cast<WPARAM>(row),
                         reinterpret_cast<LPARAM>(&place));
            GetClientRect(m_list, &client);
            if (!IntersectRect(&seen, &place, &client))
                flags |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
            giveNumber(flags, state);
            return S_OK;
        });
}

HRESULT AccessibleListRows::get_accHelp(VARIANT child, BSTR* help)
{
    if (!help)
        return E_POINTER;
    return answer(
        child, [&](IAccessible& list) { return list.get_accHelp(child, help); },
        [&](LONG) {
            *help = nullptr;
            return DISP_E_MEMBERNOTFOUND;
        });
}

HRESULT AccessibleListRows::get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic)
{
    if (!file || !topic)
        return E_POINTER;
    *file = nullptr;
    *topic = 0;
    // Both results were cleared above, so a row's refusal leaves no old values behind.
    return answer(
        child, [&](IAccessible& list) { return list.get_accHelpTopic(file, child, topic); },
        [&](LONG) { return DISP_E_MEMBERNOTFOUND; });
}

HRESULT AccessibleListRows::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    if (!shortcut)
        return E_POINTER;
    return answer(
        child, [&](IAccessible& list) { return list.get_accKeyboardShortcut(child, shortcut); },
        [&](LONG) {
            *shortcut = nullptr;
            return DISP_E_MEMBERNOTFOUND;
        });
}

HRESULT AccessibleListRows::get_accFocus(VARIANT* focused)
{
    if (!focused)
        return E_POINTER;
    if (!m_list)
        return gone;
    // GetFocus sees only the calling thread's focus, so this must run on the list's own thread.
    if (GetFocus() != m_list) {
        giveNothing(focused);
        return S_FALSE;
    }
    const LRESULT caret = SendMessageW(m_list, LB_GETCARETINDEX, 0, 0);
    // Caret index 2 becomes child id 3. In an empty list no row can hold the caret, so the list
    // itself is reported as focused.
    giveNumber(caret >= 0 && caret < rowCount() ? static_cast<LONG>(caret) + 1 : CHILDID_SELF,
               focused);
    return S_OK;
}

HRESULT AccessibleListRows::get_accSelection(VARIANT* selected)
{
    if (!selected)
        return E_POINTER;
    if (!m_list)
        return gone;
    const LRESULT current = SendMessageW(m_list, LB_GETCURSEL, 0, 0);
    // LB_ERR means that no row is selected, which is an empty answer and not a failure.
    if (current < 0) {
        giveNothing(selected);
        return S_FALSE;
    }
    giveNumber(static_cast<LONG>(current) + 1, selected);
    return S_OK;
}

HRESULT AccessibleListRows::get_accDefaultAction(VARIANT child, BSTR* action)
{
    if (!action)
        return E_POINTER;
    return answer(
        child, [&](IAccessible& list) { return list.get_accDefaultAction(child, action); },
        [&](LONG) { return giveString(L"Double Click", action); });
}

HRESULT AccessibleListRows::accSelect(LONG flags, VARIANT child)
{
    return answer(
        child, [&](IAccessible& list) { return list.accSelect(flags, child); },
        [&](LONG row) {
            if (flags & SELFLAG_TAKEFOCUS)
                SetFocus(m_list);
            // Taking the focus also selects the row: LB_SETCURSEL moves the selection and the
            // caret together, so the focus lands on the row asked for.
            if (flags & (SELFLAG_TAKESELECTION | SELFLAG_TAKEFOCUS))
                SendMessageW(m_list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
            return S_OK;
        });
}

HRESULT AccessibleListRows::accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child)
{
    if (!left || !top || !width || !height)
        return E_POINTER;
    return answer(
        child, [&](IAccessible& list) { return list.accLocation(left, top, width, height, child); },
        [&](LONG row) {
            RECT place{};
            if (SendMessageW(m_list, LB_GETITEMRECT, static_cast<WPARAM>(row),
                             reinterpret_cast<LPARAM>(&place)) == LB_ERR)
                return E_FAIL;
            // The rectangle is mapped as two points from the list's client area to the screen,
            // which is what clients expect. With the client area's corner at (100, 300), a row
            // from (0, 32) to (200, 48) gives left 100, top 332, width 200 and height 16.
            MapWindowPoints(m_list, nullptr, reinterpret_cast<POINT*>(&place), 2);
            *left = place.left;
            *top = place.top;
            *width = place.right - place.left;
            *height = place.bottom - place.top;
            return S_OK;
        });
}

// From the list, the first and last child are worked out here and other directions go to the
// standard object. From a row, only next, down, previous and up lead anywhere.
HRESULT AccessibleListRows::accNavigate(LONG direction, VARIANT start, VARIANT* end)
{
    if (!end)
        return E_POINTER;
    if (!m_list)
        return gone;
    LONG row = -1;
    if (!rowOf(start, row))
        return E_INVALIDARG;
    const LONG count = rowCount();
    LONG to = -1;
    if (row < 0 && direction == NAVDIR_FIRSTCHILD)
        to = 0;
    else if (row < 0 && direction == NAVDIR_LASTCHILD)
        to = count - 1;
    else if (row < 0)
        return whole() ? whole()->accNavigate(direction, start, end) : E_FAIL;
    else if (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN)
        to = row + 1;
    else if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP)
        to = row - 1;
    // Catches a step past either end, a direction a row does not know (still -1), and an empty
    // list, where the first child would be 0 and the last -1.
    if (to < 0 || to >= count) {
        giveNothing(end);
        return S_FALSE;
    }
    giveNumber(to + 1, end);
    return S_OK;
}

HRESULT AccessibleListRows::accHitTest(LONG x, LONG y, VARIANT* child)
{
    if (!child)
        return E_POINTER;
    if (!m_list)
        return gone;
    POINT at{x, y};
    RECT client{};
    ScreenToClient(m_list, &at);
    GetClientRect(m_list, &client);
    // A point outside the client area, such as on the border or a scroll bar, is left to the
    // standard object, which gets the untouched screen coordinates.
    if (!PtInRect(&client, at))
        return whole() ? whole()->accHitTest(x, y, child) : E_FAIL;
    // Worked out from the rows' one height: the list's own hit test gives only 16 bits of row.
    const LRESULT height = SendMessageW(m_list, LB_GETITEMHEIGHT, 0, 0);
    const LRESULT top = SendMessageW(m_list, LB_GETTOPINDEX, 0, 0);
    // With rows 16 high, row 10 at the top and the point at 40, this gives 10 + 40 / 16 = row 12,
    // so id 13. A height of 0 or less is kept out of the division, and a point below the last row
    // gives the list itself.
    const LONG row = height > 0 && top >= 0 ? static_cast<LONG>(top + at.y / height) : -1;
    giveNumber(row >= 0 && row < rowCount() ? row + 1 : CHILDID_SELF, child);
    return S_OK;
}

HRESULT AccessibleListRows::accDoDefaultAction(VARIANT child)
{
    return answer(
        child, [&](IAccessible& list) { return list.accDoDefaultAction(child); },
        [&](LONG row) {
            // Posted and not sent, so the client's call returns before the window acts on the row.
            // S_OK therefore means only that the message was queued.
            return PostMessageW(m_list, defaultActionMessage, static_cast<WPARAM>(row), 0) ? S_OK
                                                                                           : E_FAIL;
        });
}

// Names and values come from the program, so clients cannot set them.
HRESULT AccessibleListRows::put_accName(VARIANT, BSTR)
{
    return E_NOTIMPL;
}

HRESULT AccessibleListRows::put_accValue(VARIANT, BSTR)
{
    return E_NOTIMPL;
}

} // namespace sorvane
