/*
 * Describes the main window as plain data: two framed drive-and-folder choosers, a file name box,
 * three buttons and a hidden file list. Main passes the description to the toolkit and then
 * fetches its controls by the names given here, so the names must match those in Main's
 * constructor. The tab order comes from the tabIndex values, which differ from the order of
 * adding.
 */
#include "ui/main_layout.h"

namespace sorvane {

namespace {

FormLayout makeMainLayout()
{
    FormLayout form;
    form.name = "Main";
    form.caption = "Sorvane";
    form.border = BorderStyle::FixedSingle;
    form.minButton = true;
    form.maxButton = false;
    form.clientWidth = 5490;
    form.clientHeight = 5250;
    form.startUpPosition = StartUpPosition::CenterScreen;
    form.icon = "sorvane.png";

    // Takes the control by value and moves it into the form, so its strings are not copied again.
    auto add = [&form](ControlLayout control) { form.controls.push_back(std::move(control)); };

    // The access keys M, T, P, G, A and C are all different; a new control needs one not yet
    // taken.
    add({.name = "Frame1",
         .controlClass = ControlClass::Frame,
         .caption = "MP3 Directory",
         .left = 120,
         .top = 120,
         .width = 5295,
         .height = 2175,
         .tabIndex = 0,
         .accessibleName = "MP3 Directory",
         .accessKey = 'M'});
    // Positions inside a container count from the frame, not the form: Drive1 and Drive2 share
    // left 120 and top 240 yet lie in different frames.
    add({.name = "Drive1",
         .controlClass = ControlClass::DriveListBox,
         .container = "Frame1",
         .left = 120,
         .top = 240,
         .width = 5055,
         .height = 315,
         .tabIndex = 1,
         .accessibleName = "MP3 Directory drive"});
    add({.name = "Dir1",
         .controlClass = ControlClass::DirListBox,
         .container = "Frame1",
         .left = 120,
         .top = 600,
         .width = 5055,
         .height = 1440,
         .tabIndex = 2,
         .accessibleName = "MP3 Directory folder"});
    // Frame1 ends at 120 + 2175 = 2295, so this top leaves a gap of 105.
    add({.name = "Frame2",
         .controlClass = ControlClass::Frame,
         .caption = "Target Playlist Directory",
         .left = 120,
         .top = 2400,
         .width = 5295,
         .height = 2175,
         .tabIndex = 5,
         .accessibleName = "Target Playlist Directory",
         .accessKey = 'T'});
    add({.name = "Drive2",
         .controlClass = ControlClass::DriveListBox,
         .container = "Frame2",
         .left = 120,
         .top = 240,
         .width = 5055,
         .height = 315,
         .tabIndex = 6,
         .accessibleName = "Target Playlist Directory drive"});
    add({.name = "Dir2",
         .controlClass = ControlClass::DirListBox,
         .container = "Frame2",
         .left = 120,
         .top = 600,
         .width = 5055,
         .height = 1440,
         .tabIndex = 7,
         .accessibleName = "Target Playlist Directory folder"});
    // labelFor ties the label to Text1 by name, since its tabIndex of 11 comes after Text1's 10.
    add({.name = "Label1",
         .controlClass = ControlClass::Label,
         .caption = "Playlist Filename:",
         .left = 120,
         .top = 4680,
         .width = 1200,
         .height = 195,
         .tabIndex = 11,
         .accessibleName = "Playlist Filename:",
         .labelFor = "Text1",
         .accessKey = 'P',
         .autoSize = true});
    // The caption is only a placeholder: Form_Load replaces it with the default playlist name
    // before the window is shown.
    add({.name = "Text1",
         .controlClass = ControlClass::TextBox,
         .caption = "Text1",
         .left = 120,
         .top = 4920,
         .width = 1935,
         .height = 285,
         .tabIndex = 10,
         .accessibleName = "Playlist Filename",
         .alignment = Alignment::Center});
    // As the default button it answers Enter; its click handler writes the playlist.
    add({.name = "Command2",
         .controlClass = ControlClass::CommandButton,
         .caption = "Generate",
         .left = 2160,
         .top = 4800,
         .width = 975,
         .height = 375,
         .tabIndex = 4,
         .accessibleName = "Generate",
         .accessKey = 'G',
         .isDefault = true});
    add({.name = "Command3",
         .controlClass = ControlClass::CommandButton,
         .caption = "About",
         .left = 3240,
         .top = 4800,
         .width = 975,
         .height = 375,
         .tabIndex = 9,
         .accessibleName = "About",
         .accessKey = 'A'});
    // As the cancel button it answers Esc, which unloads the main window.
    add({.name = "Command1",
         .controlClass = ControlClass::CommandButton,
         .caption = "Close",
         .left = 4320,
         .top = 4800,
         .width = 975,
         .height = 375,
         .tabIndex = 3,
         .accessibleName = "Close",
         .accessKey = 'C',
         .isCancel = true});
    // Never seen, so it may overlap the frames and reach past the form's edge (5040 + 495 = 5535
    // of 5490). It still matters: its pattern picks the files whose names Main puts into the
    // playlist request.
    add({.name = "File1",
         .controlClass = ControlClass::FileListBox,
         .left = 5040,
         .top = 1920,
         .width = 495,
         .height = 1065,
         .tabIndex = 8,
         .accessibleName = "MP3 files",
         .visible = false,
         .pattern = "*.mp3"});
    return form;
}

} // namespace

const FormLayout& mainLayout()
{
    static const FormLayout layout = makeMainLayout();
    return layout;
}

} // namespace sorvane
