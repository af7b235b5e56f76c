#pragma once

#include <memory>

namespace sorvane {

class CommandButton;
class DirListBox;
class DriveListBox;
class FileListBox;
class TextBox;
class Toolkit;
class Window;

// The program's start-up window: two drive-and-folder choosers, the hidden list of MP3 files,
// the playlist name and the Generate, About and Close buttons.
class Main
{
public:
    // Loads the window, wires its event procedures and runs Form_Load; it is not shown yet.
    explicit Main(Toolkit& toolkit);
    ~Main();
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    // Shows the window, then reads the working folder into the choosers and File1.
    void show();
    // The reading of the working folder: a read the user cancels leaves the rest unread, with
    // both folder choosers on the working folder and no subfolders, and File1 unread.
    void readWorkingFolder();
    Window& window() const { return *m_window; }

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Drive1_Change();
    void Dir1_Change();
    void Drive2_Change();

    // Reads File1 and both choosers' subfolders again, so that files and folders added or
    // removed since they were opened are seen. No value changes, so no change procedure runs.
    // A Cancel of any of the reads leaves every list as it was before them.
    void readFoldersAfresh();

private:
    Toolkit& m_toolkit;
    std::unique_ptr<Window> m_window;

    DriveListBox& Drive1;
    DirListBox& Dir1;
    DriveListBox& Drive2;
    DirListBox& Dir2;
    FileListBox& File1;
    TextBox& Text1;
    CommandButton& Command1;
    CommandButton& Command2;
    CommandButton& Command3;
};

} // namespace sorvane
