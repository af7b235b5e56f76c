/* Goes through the pages of the running installer as a user would, pressing Next (and I Agree)
 * on each, and tells on its last page whether it offers to run the program: prints "run offered"
 * or "run not offered", then leaves the box unticked and presses Finish. Exits 1 when no such
 * page came within a minute.
 *   installer_pages.exe
 */
#include <stdio.h>
#include <wchar.h>
#include <windows.h>

enum { NEXT = 1 }; /* the wizard's Next, I Agree, Install and Finish button */

static HWND runBox;
static BOOL installing;

static BOOL CALLBACK lookAt(HWND window, LPARAM unused)
{
    wchar_t text[64];
    wchar_t className[64];
    (void)unused;
    if (GetWindowTextW(window, text, 64) && wcscmp(text, L"&Run Sorvane") == 0)
        runBox = window;
    /* The page that installs moves on by itself when it is done. */
    if (GetClassNameW(window, className, 64) && wcscmp(className, L"msctls_progress32") == 0 &&
        IsWindowVisible(window))
        installing = TRUE;
    return TRUE;
}

int main(void)
{
    for (int attempt = 0; attempt < 600; ++attempt, Sleep(100)) {
        /* Its caption is "Sorvane Setup", and a space after it on some systems. */
        wchar_t caption[64];
        const HWND wizard = FindWindowW(L"#32770", NULL);
        if (!wizard || !GetWindowTextW(wizard, caption, 64) ||
            wcsncmp(caption, L"Sorvane Setup", 13) != 0)
            continue;
        runBox = NULL;
        installing = FALSE;
        EnumChildWindows(wizard, lookAt, 0);
        const HWND next = GetDlgItem(wizard, NEXT);
        if (runBox) {
            /* The last page hides its box, or not, before the page itself shows. */
            if (!IsWindowVisible(GetParent(runBox)))
                continue;
            printf(IsWindowVisible(runBox) ? "run offered\n" : "run not offered\n");
            SendMessageW(runBox, BM_SETCHECK, BST_UNCHECKED, 0);
            PostMessageW(wizard, WM_COMMAND, MAKEWPARAM(NEXT, BN_CLICKED), (LPARAM)next);
            return 0;
        }
        if (!installing && next && IsWindowEnabled(next))
            PostMessageW(wizard, WM_COMMAND, MAKEWPARAM(NEXT, BN_CLICKED), (LPARAM)next);
    }
    fprintf(stderr, "the installer showed no last page\n");
    return 1;
}
