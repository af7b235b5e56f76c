// Measures how long sorvane.exe takes from being started to its window taking input, beside a
// program with Main's controls and no logic and beside the smallest window program, started the
// same way in turns within one run; prints the medians and the ratios. Run under Wine or on Windows
// from the folder that holds both programs:
//     bench_start_up [runs]

#include "system/windows_api.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// The folder of this program, where the two programs measured lie.
std::wstring ownFolder()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

struct Found
{
    DWORD process;
    HWND window;
};

BOOL CALLBACK findShownWindow(HWND window, LPARAM found)
{
    auto& wanted = *reinterpret_cast<Found*>(found);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == wanted.process && IsWindowVisible(window)) {
        wanted.window = window;
        return FALSE;
    }
    return TRUE;
}

// Milliseconds from starting the program to its shown window taking input; -1 on failure.
double startOnce(const std::wstring& program, const std::wstring& folder)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    std::wstring commandLine = L"\"" + program + L"\"";
    LARGE_INTEGER frequency, begin, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&begin);
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &started))
        return -1;
    Found found{started.dwProcessId, nullptr};
    const bool idle = WaitForInputIdle(started.hProcess, 30000) == 0;
    EnumWindows(findShownWindow, reinterpret_cast<LPARAM>(&found));
    QueryPerformanceCounter(&end);
    if (found.window)
        PostMessageW(found.window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(started.hProcess, 30000) != WAIT_OBJECT_0)
        TerminateProcess(started.hProcess, 1);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    if (!idle || !found.window)
        return -1;
    return 1000.0 * static_cast<double>(end.QuadPart - begin.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Measured
{
    const wchar_t* name;
    std::wstring program;
    std::vector<double> times;
};

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 21;
    const std::wstring folder = ownFolder();
    std::vector<Measured> measured = {{L"sorvane.exe", folder + L"sorvane.exe", {}},
                                      {L"same_controls.exe", folder + L"same_controls.exe", {}},
                                      {L"bare_window.exe", folder + L"bare_window.exe", {}}};
    // Warmed once each, then in turns, each round starting with the next program, so that all
    // meet the same state of the machine.
    for (const Measured& program : measured)
        startOnce(program.program, folder);
    for (int run = 0; run < runs; ++run) {
        for (std::size_t turn = 0; turn < measured.size(); ++turn) {
            Measured& program = measured[(turn + static_cast<std::size_t>(run)) % measured.size()];
            const double time = startOnce(program.program, folder);
            if (time < 0) {
                std::fwprintf(stderr, L"bench_start_up: %ls did not start to a window\n",
                              program.name);
                return 1;
            }
            program.times.push_back(time);
        }
    }
    const double sorvane = median(measured[0].times);
    std::printf("start-up to a window taking input, median of %d runs:\n", runs);
    for (const Measured& program : measured)
        std::printf("  %-18ls %8.1f ms\n", program.name, median(program.times));
    std::printf("  sorvane / same controls  %6.2f\n", sorvane / median(measured[1].times));
    std::printf("  sorvane / bare window    %6.2f\n", sorvane / median(measured[2].times));
    return 0;
}
