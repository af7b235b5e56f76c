// Opening a folder of 100,000 subfolders in a folder chooser of Main, as the program does it:
// read on a worker thread while the window's thread waits in its nested loop, then put into the
// list. Beside the system's own listing of the same folder (FindFirstFileExW) and a plain sort
// of its names, in turns within one run; and the folder read alone, as the chooser reads it. A
// timer on the window's thread ticks throughout; the longest gap between its ticks is how long the
// window stopped answering. Run under Wine or on Windows, given a folder that holds the subfolders
// and nothing else (Wine makes folders one at a time slowly; ./dev bench windows makes them
// beforehand):
//     bench_big_folder FOLDER [runs]

#include "runtime/dir_list_box.h"
#include "system/listing.h"
#include "system/windows_api.h"
#include "toolkit/win32/win32_toolkit.h"
#include "toolkit/win32/win32_window.h"
#include "ui/main_form.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

namespace {

double now()
{
    LARGE_INTEGER frequency, count;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&count);
    return static_cast<double>(count.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The names of the folder's subfolders as the system lists them, sorted.
std::size_t listAndSort(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW entry;
    const HANDLE find = FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &entry,
                                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    do {
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && entry.cFileName[0] != L'.')
            names.emplace_back(entry.cFileName);
    } while (FindNextFileW(find, &entry));
    FindClose(find);
    std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
        return lstrcmpiW(a.c_str(), b.c_str()) < 0;
    });
    return names.size();
}

// The longest gap of the chooser's action under way, if any: the reference runs on the window's
// thread too.
double* longestGap = nullptr;
double lastTick = 0;

void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD)
{
    const double at = now();
    if (longestGap)
        *longestGap = std::max(*longestGap, at - lastTick);
    lastTick = at;
}

// Hands the window's thread the messages already waiting, such as the window's first painting,
// so that each opening starts on a window at rest.
void deliverWaiting()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        sorvane::Win32Toolkit::deliver(message);
}

// Moves the chooser to the folder and paints the list's rows, which are built as they are
// drawn, keeping the longest gap between ticks; the time it took.
double fill(sorvane::DirListBox& chooser, HWND list, const std::filesystem::path& folder,
            double& gap)
{
    deliverWaiting();
    const double start = lastTick = now();
    longestGap = &gap;
    chooser.setPath(folder.native());
    UpdateWindow(list);
    const double took = now() - start;
    // The gap up to the end counts too.
    tick(nullptr, 0, 0, 0);
    longestGap = nullptr;
    return took;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_big_folder FOLDER [runs]\n");
        return 2;
    }
    const std::filesystem::path big = std::filesystem::absolute(argv[1]);
    const std::filesystem::path parent = big.parent_path();
    const int runs = argc > 2 ? std::max(1, _wtoi(argv[2])) : 5;
    const std::size_t expected = listAndSort(big.native());
    SetCurrentDirectoryW(parent.c_str());

    {
        sorvane::Win32Toolkit toolkit;
        sorvane::Main main(toolkit);
        main.show();
        sorvane::DirListBox& chooser = main.window().dirListBox("Dir2");
        const HWND list = static_cast<sorvane::Win32Window&>(main.window()).controlHandle("Dir2");
        const UINT_PTR timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, tick);

        std::vector<double> opening, reference, listing;
        double openingGap = 0, leavingGap = 0;
        for (int run = 0; run < runs; ++run) {
            double start = now();
            const std::size_t listed = listAndSort(big.native());
            reference.push_back(now() - start);
            start = now();
            const std::size_t read = sorvane::listSubfolders(big.native()).size();
            listing.push_back(now() - start);

            opening.push_back(fill(chooser, list, big, openingGap));
            if (listed != expected || read != expected || chooser.subfolders().size() != expected) {
                std::fprintf(stderr, "bench_big_folder: the folders were not all listed\n");
                return 1;
            }
            // Back on the folder above, so that every run opens the big one afresh.
            fill(chooser, list, parent, leavingGap);
        }
        KillTimer(nullptr, timer);
        const double openingMedian = median(opening);
        const double referenceMedian = median(reference);
        std::printf("opening a folder of %zu subfolders, median of %d runs:\n", expected, runs);
        std::printf("  folder chooser         %8.1f ms\n", openingMedian);
        std::printf("  listing and sort       %8.1f ms\n", referenceMedian);
        std::printf("  the chooser's read     %8.1f ms (ratio %.2f), on the window's thread\n",
                    median(listing), median(listing) / referenceMedian);
        std::printf("  ratio                  %8.2f\n", openingMedian / referenceMedian);
        std::printf("  longest gap of a %u ms timer on the window's thread: %.1f ms\n",
                    USER_TIMER_MINIMUM, openingGap);
        std::printf("  and while going back to the folder above: %.1f ms\n", leavingGap);
    }
    return 0;
}
