#pragma once

#include <string>
#include <vector>

namespace sorvane {

enum class ControlClass {
    Frame,
    DriveListBox,
    DirListBox,
    FileListBox,
    TextBox,
    CommandButton,
    Label,
    PictureBox,
};

enum class Alignment { Left, Right, Center };
enum class BorderStyle { FixedSingle, Sizable };
enum class StartUpPosition { CenterOwner, CenterScreen };

// One control of a window, placed in twips relative to its container's top-left corner.
struct ControlLayout
{
    std::string name{};
    ControlClass controlClass = ControlClass::Label;
    std::string container{}; // empty: the window itself; otherwise the name of a frame
    std::string caption{};   // caption, or the text of a text box
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int tabIndex = 0;
    std::string accessibleName{}; // what a screen reader announces
    std::string labelFor{};       // label only: the control whose caption it is, for readers
    // The letter that Alt takes the control by, a letter of its caption, shown underlined there: a
    // button is pressed, a label or a frame moves the focus to the control it names. 0 for none.
    char accessKey = 0;
    bool visible = true;
    bool isDefault = false;
    bool isCancel = false;
    bool autoSize = false;
    Alignment alignment = Alignment::Left;
    std::string pattern = "*.*"; // file list only; the default lists every name
    std::string picture{};       // picture box only: a built-in picture's name, or a file's path
};

// What a screen reader calls the control: its own accessible name, or else its caption.
inline const std::string& spokenName(const ControlLayout& control)
{
    return control.accessibleName.empty() ? control.caption : control.accessibleName;
}

// A window as data: the toolkit builds real widgets from it.
struct FormLayout
{
    std::string name{};
    std::string caption{};
    BorderStyle border = BorderStyle::Sizable;
    bool minButton = true;
    bool maxButton = true;
    int clientWidth = 0; // twips
    int clientHeight = 0;
    StartUpPosition startUpPosition = StartUpPosition::CenterScreen;
    std::string icon{}; // a built-in picture's name, or a file's path
    std::vector<ControlLayout> controls;
};

inline constexpr int twipsPerPixel = 15;

// The caption as Qt and Win32 write one with an access key: "&" before the access key's letter,
// its first one in the caption, and every other "&" doubled, so that it shows as itself.
std::string markedCaption(const ControlLayout& control);

} // namespace sorvane
