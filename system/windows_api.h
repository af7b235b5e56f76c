#pragma once

// The one way into the Windows API: wide-character functions, no min and max macros, none of
// the rarely used parts. windows.h makes MessageBox a macro for MessageBoxW, which would
// silently rename sorvane::MessageBox in every file that sees both; it is undone here, and the
// program calls MessageBoxW by name.

#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif

// windows.h first: the others build on it.
// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <winnetwk.h>
// clang-format on

#undef MessageBox

// Newer than the headers of the cross-compiler.
#ifndef ERROR_DIRECTORY_NOT_SUPPORTED
#define ERROR_DIRECTORY_NOT_SUPPORTED 336L
#endif
