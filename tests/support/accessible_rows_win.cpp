/*
 * Reads a list window through its IAccessible object, as a screen reader does, and turns the
 * answers into plain values. Callers count rows from 0 while child ids count from 1, with 0 for
 * the list itself, so rows are shifted by one on the way in and out. Each call that needs the
 * object fetches its own and releases it before returning.
 */
#include "tests/support/accessible_rows_win.h"

#include <algorithm>

namespace sorvane::test {

namespace {

VARIANT childId(long id)
{
    VARIANT child;
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

// A text the object gives, empty where it gives none.
template <typename Ask> std::wstring textOf(Ask ask)
{
    // Starts null because a call may fail or succeed without giving a text; SysFreeString accepts
    // null.
    BSTR text = nullptr;
    std::wstring given;
    if (SUCCEEDED(ask(&text)) && text)
        given.assign(text, SysStringLen(text));
    SysFreeString(text);
    return given;
}

// A role or state may also come as a text, which gives -1 here.
long numberOf(const VARIANT& value)
{
    return value.vt == VT_I4 ? value.lVal : -1;
}

// The window's object for its client area, or null; released by the caller.
IAccessible* objectOf(HWND list)
{
    // COM must be initialised on the calling thread before the object is asked for.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(list, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void**>(&object))))
        return nullptr;
    return object;
}

} // namespace

AccessibleList readAccessibleList(HWND list)
{
    AccessibleList read;
    IAccessible* const object = objectOf(list);
    if (!object)
        return read;
    // Tells a list without rows from a window that gave no object.
    read.found = true;
    VARIANT value;
    VariantInit(&value);
    if (SUCCEEDED(object->get_accRole(childId(CHILDID_SELF), &value)))
        read.role = numberOf(value);
    read.name =
        textOf([&](BSTR* text) { return object->get_accName(childId(CHILDID_SELF), text); });
    read.description =
        textOf([&](BSTR* text) { return object->get_accDescription(childId(CHILDID_SELF), text); });
    // Stays 0 if the count cannot be had, so no row is read.
    LONG count = 0;
    object->get_accChildCount(&count);
    for (long row = 0; row < count; ++row) {
        AccessibleRow shown;
        shown.name =
            textOf([&](BSTR* text) { return object->get_accName(childId(row + 1), text); });
        shown.description =
            textOf([&](BSTR* text) { return object->get_accDescription(childId(row + 1), text); });
        VariantInit(&value);
        if (SUCCEEDED(object->get_accRole(childId(row + 1), &value)))
            shown.role = numberOf(value);
        VariantInit(&value);
        if (SUCCEEDED(object->get_accState(childId(row + 1), &value)))
            shown.state = numberOf(value);
        read.rows.push_back(shown);
    }
    // Only a single selected row comes as a number: child 3 becomes row 2. No selection, or
    // several rows, leaves the default.
    VariantInit(&value);
    if (object->get_accSelection(&value) == S_OK && value.vt == VT_I4)
        read.selected = value.lVal - 1;
    VariantClear(&value);
    object->Release();
    return read;
}

std::vector<std::wstring> accessibleRowNames(HWND list)
{
    std::vector<std::wstring> names;
    for (const AccessibleRow& row : readAccessibleList(list).rows)
        names.push_back(row.name);
    return names;
}

// Gives the first row of that name, or -1.
int accessibleRowOf(HWND list, const std::wstring& name)
{
    const std::vector<std::wstring> names = accessibleRowNames(list);
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

bool doAccessibleDefaultAction(HWND list, int row)
{
    IAccessible* const object = objectOf(list);
    if (!object)
        return false;
    const bool done = object->accDoDefaultAction(childId(row + 1)) == S_OK;
    object->Release();
    return done;
}

int accessibleRowAt(HWND list, POINT onScreen)
{
    IAccessible* const object = objectOf(list);
    if (!object)
        return -1;
    VARIANT hit;
    VariantInit(&hit);
    const bool answered = object->accHitTest(onScreen.x, onScreen.y, &hit) == S_OK;
    object->Release();
    const long row = answered ? numberOf(hit) : -1;
    VariantClear(&hit);
    // Child 3 gives row 2; a hit on the list itself, child 0, or a miss gives -1.
    return row > 0 ? static_cast<int>(row) - 1 : -1;
}

} // namespace sorvane::test
