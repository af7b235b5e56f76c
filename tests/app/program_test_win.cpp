#include "resources/resource_ids.h"
#include "system/windows_api.h"
#include "tests/support/accessible_rows_win.h"
#include "tests/support/table_row.h"
#include "tests/support/temporary_folder.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <gtest/gtest.h>
#include <shlobj.h>
#include <utility>
#include <vector>

namespace sorvane::test {
namespace {

using sorvane::test::PrintTo;

constexpr DWORD patience = 30000; // milliseconds for the program to reach each state

// The built sorvane.exe, whose Linux path Wine reaches on its drive Z:.
NativeString programPath()
{
    NativeString path = L"Z:" + nativeText(SORVANE_PROGRAM);
    for (wchar_t& character : path) {
        if (character == L'/')
            character = L'\\';
    }
    return path;
}

// sorvane.exe, started in a folder as a user would start it there, and ended at the end.
class RunningProgram
{
public:
    explicit RunningProgram(const NativeString& folder, const NativeString& program = programPath())
    {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        NativeString commandLine = L"\"" + program + L"\"";
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            folder.c_str(), &startup, &m_process))
            throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                    "Cannot start sorvane.exe");
        CloseHandle(m_process.hThread);
    }
    ~RunningProgram()
    {
        if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(m_process.hProcess, 1);
        CloseHandle(m_process.hProcess);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // The program's top-level window of that class and title once it is shown, or null.
    HWND waitForWindow(const wchar_t* className, const wchar_t* title,
                       DWORD within = patience) const
    {
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < within) {
            const HWND window = FindWindowW(className, title);
            if (window && IsWindowVisible(window) && belongsToProgram(window))
                return window;
            if (WaitForSingleObject(m_process.hProcess, 20) != WAIT_TIMEOUT)
                return nullptr;
        }
        return nullptr;
    }

    // The exit code once the program has ended, or -1 when it runs on.
    long waitForEnd() const
    {
        if (WaitForSingleObject(m_process.hProcess, patience) != WAIT_OBJECT_0)
            return -1;
        DWORD code = 0;
        GetExitCodeProcess(m_process.hProcess, &code);
        return static_cast<long>(code);
    }

private:
    bool belongsToProgram(HWND window) const
    {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        return process == m_process.dwProcessId;
    }

    PROCESS_INFORMATION m_process{};
};

// A key pressed and let go on the keyboard, through the window system's input.
void typeKey(WORD key)
{
    INPUT strokes[2] = {};
    strokes[0].type = strokes[1].type = INPUT_KEYBOARD;
    strokes[0].ki.wVk = strokes[1].ki.wVk = key;
    strokes[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, strokes, sizeof(INPUT));
}

// Presses a key until the program shows the window it answers with. A key that arrives while the
// program still reads its folder is dropped, as all input is while a long task runs.
HWND pressUntilShown(const RunningProgram& program, WORD key, const wchar_t* className,
                     const wchar_t* title)
{
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < patience) {
        typeKey(key);
        if (const HWND shown = program.waitForWindow(className, title, 1000))
            return shown;
    }
    return nullptr;
}

// Started in a folder of MP3 files, Enter writes Playme.m3u there with bare names, CR LF and the
// code page's bytes, and leaves out the empty file and the file of another kind; Enter then closes
// the confirmation and Esc the program.
TEST(SorvaneProgram, enterWritesThePlaylistOfTheFolderItStartsIn)
{
    const TemporaryFolder folder;
    folder.write(L"02 Caf\u00e9.mp3", "ID3");
    folder.write(L"01 One.mp3", "ID3");
    folder.write(L"03 Empty.mp3", "");
    folder.write(L"notes.txt", "text");

    const RunningProgram program(folder.native());
    const HWND main = program.waitForWindow(L"SorvaneForm", L"Sorvane");
    ASSERT_NE(main, nullptr) << "no main window appeared";
    SetForegroundWindow(main);

    const HWND completed = pressUntilShown(program, VK_RETURN, L"#32770", L"Completed");
    ASSERT_NE(completed, nullptr) << "no confirmation appeared";
    EXPECT_EQ(GetWindow(completed, GW_OWNER), main);
    EXPECT_EQ(readFile(folder.path() / L"Playme.m3u"), "01 One.mp3\r\n02 Caf\xe9.mp3\r\n");

    typeKey(VK_RETURN);
    typeKey(VK_ESCAPE);
    EXPECT_EQ(program.waitForEnd(), 0);
}

// A shortcut or a prompt may start the program in a folder with a lower-case drive letter, which
// the system keeps as given: the program starts on that folder all the same.
TEST(SorvaneProgram, startsInAFolderGivenWithALowerCaseDriveLetter)
{
    const TemporaryFolder folder;
    folder.write(L"01 One.mp3", "ID3");
    NativeString lowerCase = folder.native();
    lowerCase[0] = static_cast<wchar_t>(std::towlower(lowerCase[0]));
    ASSERT_NE(lowerCase, folder.native());

    const RunningProgram program(lowerCase);
    const HWND main = program.waitForWindow(L"SorvaneForm", L"Sorvane");
    ASSERT_NE(main, nullptr) << "no main window appeared";
    SetForegroundWindow(main);
    ASSERT_NE(pressUntilShown(program, VK_RETURN, L"#32770", L"Completed"), nullptr)
        << "no confirmation appeared";
    EXPECT_EQ(readFile(folder.path() / L"Playme.m3u"), "01 One.mp3\r\n");

    typeKey(VK_RETURN);
    typeKey(VK_ESCAPE);
    EXPECT_EQ(program.waitForEnd(), 0);
}

// The texts of a drop-down list's rows, read through its messages.
std::vector<NativeString> rowsOf(HWND list)
{
    std::vector<NativeString> rows;
    const auto count = SendMessageW(list, CB_GETCOUNT, 0, 0);
    for (WPARAM row = 0; row < static_cast<WPARAM>(count > 0 ? count : 0); ++row) {
        NativeString text(static_cast<std::size_t>(SendMessageW(list, CB_GETLBTEXTLEN, row, 0)),
                          L'\0');
        SendMessageW(list, CB_GETLBTEXT, row, reinterpret_cast<LPARAM>(text.data()));
        rows.push_back(text);
    }
    return rows;
}

BOOL CALLBACK keepFirstDropDownList(HWND child, LPARAM found)
{
    wchar_t name[32];
    if (!GetClassNameW(child, name, 32) || lstrcmpiW(name, L"ComboBox") != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

// The first drop-down list of the window, in the order its controls were made: Drive1.
HWND firstDropDownList(HWND window)
{
    HWND found = nullptr;
    EnumChildWindows(window, keepFirstDropDownList, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The test session's drive S:, whose own facts the tests' launcher holds while the program runs;
// it shows by the file beside the drive's folder once it has held a request. Of the drive's kind
// and label, only the kind is asked of the drive itself (a statfs, held): Wine answers a label
// read of a drive that is a plain folder without asking it. Main shows all the same, lists S: by
// its letter alone and takes input.
TEST(SorvaneProgram, showsAndTakesInputBesideADriveThatDoesNotAnswer)
{
    const TemporaryFolder folder;
    folder.write(L"01 One.mp3", "ID3");

    const RunningProgram program(folder.native());
    const HWND main = program.waitForWindow(L"SorvaneForm", L"Sorvane");
    ASSERT_NE(main, nullptr) << "no main window appeared";
    SetForegroundWindow(main);
    const std::vector<NativeString> drives = rowsOf(firstDropDownList(main));
    EXPECT_NE(std::find(drives.begin(), drives.end(), L"s:"), drives.end());

    ASSERT_NE(pressUntilShown(program, VK_RETURN, L"#32770", L"Completed"), nullptr)
        << "no confirmation appeared";
    EXPECT_EQ(readFile(folder.path() / L"Playme.m3u"), "01 One.mp3\r\n");
    const NativeString held = L"Z:" + nativeText(HELD_DRIVE_MARKER);
    const DWORD start = GetTickCount();
    while (GetFileAttributesW(held.c_str()) == INVALID_FILE_ATTRIBUTES &&
           GetTickCount() - start < patience)
        Sleep(20);
    EXPECT_NE(GetFileAttributesW(held.c_str()), INVALID_FILE_ATTRIBUTES)
        << "the drive S: was never asked";

    typeKey(VK_RETURN);
    typeKey(VK_ESCAPE);
    EXPECT_EQ(program.waitForEnd(), 0);
}

BOOL CALLBACK keepFirstList(HWND child, LPARAM found)
{
    wchar_t name[32];
    if (!GetClassNameW(child, name, 32) || lstrcmpiW(name, L"ListBox") != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(found) = child;
    return FALSE;
}

// A screen reader, in a process of its own, reads the folder chooser Dir1 through the window's
// accessible object: the list by its name, described by the open folder's path, and its rows, each
// by its name and its level in the drive's tree, the open folder's highlighted and marked open,
// its subfolders after it.
TEST(SorvaneProgram, screenReadersReadTheFolderChoosersRows)
{
    const TemporaryFolder folder;
    const std::filesystem::path open = folder.makeFolder(L"Open Folder");
    folder.makeFolder(L"Open Folder\\Beta");
    folder.makeFolder(L"Open Folder\\alpha");

    const RunningProgram program(open.native());
    const HWND main = program.waitForWindow(L"SorvaneForm", L"Sorvane");
    ASSERT_NE(main, nullptr) << "no main window appeared";
    HWND dir1 = nullptr;
    EnumChildWindows(main, keepFirstList, reinterpret_cast<LPARAM>(&dir1));
    ASSERT_NE(dir1, nullptr);

    AccessibleList read;
    const DWORD start = GetTickCount();
    while ((read = readAccessibleList(dir1)).selected < 0 && GetTickCount() - start < patience)
        Sleep(20);
    ASSERT_TRUE(read.found) << "the list gave no accessible object";
    EXPECT_EQ(read.role, ROLE_SYSTEM_LIST);
    ASSERT_GE(read.selected, 0);
    EXPECT_EQ(read.name, L"MP3 Directory folder");
    EXPECT_EQ(read.description, open.native());
    // Levels counted from 1 at the drive's root: the open folder's is one more than the rows
    // above it, and its subfolders' one more again.
    const std::wstring openLevel = std::to_wstring(read.selected + 1);
    const std::wstring belowLevel = std::to_wstring(read.selected + 2);
    std::vector<std::pair<NativeString, std::wstring>> fromTheOpenFolder;
    for (auto row = static_cast<std::size_t>(read.selected); row < read.rows.size(); ++row) {
        fromTheOpenFolder.emplace_back(read.rows[row].name, read.rows[row].description);
        EXPECT_EQ(read.rows[row].role, ROLE_SYSTEM_LISTITEM);
    }
    EXPECT_EQ(fromTheOpenFolder, (std::vector<std::pair<NativeString, std::wstring>>{
                                     {L"Open Folder", L"open, level " + openLevel},
                                     {L"alpha", L"level " + belowLevel},
                                     {L"Beta", L"level " + belowLevel}}));
    EXPECT_EQ(read.rows.front().description, L"level 1") << "the drive's root";
    EXPECT_TRUE(read.rows[static_cast<std::size_t>(read.selected)].state & STATE_SYSTEM_SELECTED);

    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.waitForEnd(), 0);
}

std::filesystem::path knownFolder(REFKNOWNFOLDERID known)
{
    PWSTR path = nullptr;
    std::filesystem::path found;
    if (SUCCEEDED(SHGetKnownFolderPath(known, 0, nullptr, &path)))
        found = path;
    CoTaskMemFree(path);
    return found;
}

struct StartFolderCase
{
    const char* name;
    bool installed; // the installer's uninstaller stands beside the program
};

class ProgramStartedInItsOwnFolder : public testing::TestWithParam<StartFolderCase>
{};

// Started in the folder that holds it, as the Start menu and the installer's last page start it,
// an installed program opens on the user's Music folder, so that Enter writes the playlist there
// and not among the program's files; a copy unpacked from the zip stays where it was started.
TEST_P(ProgramStartedInItsOwnFolder, opensOnMusicOnlyWhenInstalled)
{
    const StartFolderCase& row = GetParam();
    const TemporaryFolder folder;
    const std::filesystem::path program = folder.path() / L"sorvane.exe";
    ASSERT_TRUE(CopyFileW(programPath().c_str(), program.c_str(), TRUE));
    if (row.installed)
        folder.write("uninstall.exe", "MZ");
    std::filesystem::path music = knownFolder(FOLDERID_Music);
    if (music.empty() || !std::filesystem::is_directory(music))
        music = knownFolder(FOLDERID_Profile);
    ASSERT_FALSE(music.empty());
    const std::filesystem::path expected = (row.installed ? music : folder.path()) / L"Playme.m3u";
    ASSERT_FALSE(std::filesystem::exists(expected)) << "a playlist of the user's is there";

    const RunningProgram running(folder.native(), program.native());
    const HWND main = running.waitForWindow(L"SorvaneForm", L"Sorvane");
    ASSERT_NE(main, nullptr) << "no main window appeared";
    SetForegroundWindow(main);
    const bool confirmed = pressUntilShown(running, VK_RETURN, L"#32770", L"Completed") != nullptr;
    const bool written = std::filesystem::exists(expected);
    std::filesystem::remove(music / L"Playme.m3u");
    ASSERT_TRUE(confirmed) << "no confirmation appeared";
    EXPECT_TRUE(written) << "no playlist in " << expected.string();
    EXPECT_EQ(std::filesystem::exists(folder.path() / L"Playme.m3u"), !row.installed);

    typeKey(VK_RETURN);
    typeKey(VK_ESCAPE);
    EXPECT_EQ(running.waitForEnd(), 0);
}

const StartFolderCase startFolderCases[] = {
    {"installed", true},
    {"unpackedFromTheZip", false},
};

INSTANTIATE_TEST_SUITE_P(SorvaneProgram, ProgramStartedInItsOwnFolder,
                         testing::ValuesIn(startFolderCases), nameOfRow);

// The widths of the pictures an icon of the program is drawn in, read from its icon directory.
std::vector<int> iconWidths(HMODULE program, int resource)
{
    const HRSRC found = FindResourceW(program, MAKEINTRESOURCEW(resource), RT_GROUP_ICON);
    const auto* directory =
        found ? static_cast<const BYTE*>(LockResource(LoadResource(program, found))) : nullptr;
    if (!directory)
        return {};
    // Three WORDs of header, the count last; then 14 bytes a picture, its width first.
    const int count = directory[4] | directory[5] << 8;
    std::vector<int> widths;
    for (int picture = 0; picture < count; ++picture)
        widths.push_back(directory[6 + 14 * picture]);
    return widths;
}

// The choosers draw drives and folders with the program's own icons, each drawn at the sizes of
// a list row at 96 and 192 DPI, so that neither is a stretched picture.
TEST(SorvaneProgram, holdsTheIconsOfDrivesAndFolders)
{
    const HMODULE program = LoadLibraryExW(
        programPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(program, nullptr);
    for (const int resource :
         {SORVANE_DRIVE_FIXED_ICON, SORVANE_DRIVE_REMOVABLE_ICON, SORVANE_DRIVE_NETWORK_ICON,
          SORVANE_FOLDER_OPEN_ICON, SORVANE_FOLDER_CLOSED_ICON})
        EXPECT_EQ(iconWidths(program, resource), (std::vector<int>{16, 32})) << "icon " << resource;
    FreeLibrary(program);
}

// The program's icon: its 32 x 32, 16-colour picture first, then the pictures drawn for the
// small icon at 96, 120 and 144 DPI and the large one at 144 DPI, and one for large views.
TEST(SorvaneProgram, holdsItsIconAtEachSizeWindowsAsksFor)
{
    const HMODULE program = LoadLibraryExW(
        programPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(program, nullptr);
    // A width of 0 stands for 256.
    EXPECT_EQ(iconWidths(program, SORVANE_ICON), (std::vector<int>{32, 16, 20, 24, 48, 0}));
    FreeLibrary(program);
}

} // namespace
} // namespace sorvane::test
