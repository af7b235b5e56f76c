/*
 * Describes the About window as plain data: a form with a picture, a text and a button, each
 * placed by fixed numbers. The description is built on the first call of aboutLayout() and shared
 * from then on; About hands it to the toolkit, which makes the window from it.
 */
#include "ui/about_layout.h"

#include "sorvane_version.h"

#include <string>

namespace sorvane {

namespace {

std::string creditText()
{
    // Starting from a std::string makes each + join text; the two \n split the result into three
    // lines.
    return std::string(productName) + ", version " + versionText +
           "\nWritten by the Sorvane developers.\n"
           "Reach us on the project's issue tracker.";
}

FormLayout makeAboutLayout()
{
    FormLayout form;
    form.name = "About";
    form.caption = std::string("About ") + productName;
    form.border = BorderStyle::Sizable;
    form.minButton = true;
    form.maxButton = true;
    form.clientWidth = 3855;
    form.clientHeight = 4755;
    form.startUpPosition = StartUpPosition::CenterOwner;
    form.icon = "sorvane.png";

    // Centred by its numbers: 300 + 3255 = 3555, which leaves 300 of the form's 3855 on the right
    // too.
    form.controls.push_back({.name = "Picture1",
                             .controlClass = ControlClass::PictureBox,
                             .left = 300,
                             .top = 120,
                             .width = 3255,
                             .height = 3180,
                             .tabIndex = 1,
                             .accessibleName = "A record and its notes turning into a playlist",
                             .autoSize = true,
                             .picture = "about.png"});
    form.controls.push_back({.name = "Label1",
                             .controlClass = ControlClass::Label,
                             .caption = creditText(),
                             .left = 120,
                             .top = 3360,
                             .width = 3615,
                             .height = 855,
                             .tabIndex = 2,
                             .alignment = Alignment::Center});
    // tabIndex 0 puts the button first in the tab order although it is added last. About looks it
    // up by this name, so a rename has to be made in both places.
    form.controls.push_back({.name = "Command1",
                             .controlClass = ControlClass::CommandButton,
                             .caption = "OK",
                             .left = 1320,
                             .top = 4320,
                             .width = 1215,
                             .height = 375,
                             .tabIndex = 0,
                             .accessibleName = "OK",
                             // Esc closes it as well, as it closes any dialog.
                             .isDefault = true,
                             .isCancel = true});
    return form;
}

} // namespace

const FormLayout& aboutLayout()
{
    // Built once, on the first call; the reference stays valid until the program ends.
    static const FormLayout layout = makeAboutLayout();
    return layout;
}

} // namespace sorvane
