#pragma once

#include "system/windows_api.h"
#include "toolkit/win32/accessible_list_texts.h"

#include <oleacc.h>

namespace sorvane {

// What a screen reader is given for a list box that keeps no strings of its own: the list and its
// rows, named and described by the list's owner, the rest (count, highlight, focus, place) asked
// of the list box itself, and what else there is to the window from the system's own object.
//
// Served on the list's WM_GETOBJECT; its owner disconnects it before the list goes, after which
// every call a client still makes fails as for an object that is gone.
class AccessibleListRows final : public IAccessible, public IOleWindow
{
public:
    // Posted to the list, the row in wParam, for a row's default action: the list does for it
    // what a double click does, from its own loop and as the user's event, so that it is dropped
    // as a click is while a task runs.
    static constexpr UINT defaultActionMessage = WM_APP + 0x100;

    AccessibleListRows(HWND list, const AccessibleListTexts& texts);

    // The answer to a WM_GETOBJECT for the list's client area.
    LRESULT answer(WPARAM flags);
    void disconnect();

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID interfaceId, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch: not offered; clients call the interface itself.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override;

    // IOleWindow
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override;
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override;

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focused) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selected) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override;

private:
    ~AccessibleListRows();

    // The row a child id names, -1 for the list itself; false for an id that names nothing here.
    bool rowOf(const VARIANT& child, LONG& row) const;
    LONG rowCount() const;
    // The call for a row, or the system's object's for the list itself; fails for a child id
    // that names nothing here, and for a list that is gone.
    template <typename ForList, typename ForRow>
    HRESULT answer(const VARIANT& child, ForList forList, ForRow forRow);
    // The system's object for the list as a whole, made when first needed.
    IAccessible* whole();

    ULONG m_references = 1;
    HWND m_list;
    const AccessibleListTexts* m_texts;
    IAccessible* m_whole = nullptr;
};

} // namespace sorvane
