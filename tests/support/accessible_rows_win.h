#pragma once

#include "system/windows_api.h"

#include <oleacc.h>
#include <string>
#include <vector>

namespace sorvane::test {

// A list's rows as a screen reader reads them: the window's accessible object for its client
// area, asked for each child's name, role and state. Works on a window of another process too.
struct AccessibleRow
{
    std::wstring name, description;
    long role = 0;
    long state = 0;
};

struct AccessibleList
{
    bool found = false; // whether the window gave an object at all
    long role = 0;
    std::wstring name, description;
    std::vector<AccessibleRow> rows;
    long selected = -1; // the row the object reports selected, or -1
};

AccessibleList readAccessibleList(HWND list);

// The names alone; empty for a window that gives no object.
std::vector<std::wstring> accessibleRowNames(HWND list);
// The first row of that name, or -1.
int accessibleRowOf(HWND list, const std::wstring& name);

// What a screen reader's user does to a row: its default action, and which row, if any, the
// object says is at a point of the screen (-1 for the list itself or for no answer).
bool doAccessibleDefaultAction(HWND list, int row);
int accessibleRowAt(HWND list, POINT onScreen);

} // namespace sorvane::test
