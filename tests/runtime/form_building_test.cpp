// How a window is built from its layout, whatever the toolkit: the order its controls are made
// in, the frames they lie in, the labels and the controls they name, the order Tab visits, and
// the layouts no window can be built from.
#include "runtime/form_layout.h"
#include "runtime/window.h"
#include "tests/support/fake_toolkit.h"
#include "tests/support/fake_volumes.h"
#include "tests/support/native.h"
#include "tests/support/table_row.h"
#include "tests/support/temporary_folder.h"
#include "ui/about_layout.h"
#include "ui/main_layout.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace sorvane::test {
namespace {

using sorvane::test::PrintTo;

using Names = std::vector<std::string>;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Members are made in the order declared and destroyed in reverse, so the volumes exist before the
// toolkit that takes them, and the window goes before both. The one drive, "C", is the temporary
// folder itself, which is also the working folder.
class FormBuilding : public ::testing::Test
{
protected:
    FormBuilding()
    {
        volumes.add(folder.native(), native("C"));
        volumes.setWorkingFolder(folder.native());
    }

    // Gives back the toolkit's own record, not a copy. A second build in the same test writes to
    // that same record, so compare one result before building the next. When the layout is
    // refused, the exception leaves from loadWindow and nothing is returned.
    const FakeToolkit::Built& build(const FormLayout& form)
    {
        // Kept in the fixture so that the window outlives this call while the test looks at the
        // record.
        window = toolkit.loadWindow(form);
        return toolkit.built;
    }

    TemporaryFolder folder;
    FakeVolumes volumes;
    FakeToolkit toolkit{volumes};
    std::unique_ptr<Window> window;
};

// Fields not named here keep the defaults of ControlLayout; naming, inFrame and hidden below each
// change one more.
ControlLayout control(std::string name, ControlClass controlClass, int tabIndex)
{
    return {.name = std::move(name), .controlClass = controlClass, .tabIndex = tabIndex};
}

FormLayout form(std::vector<ControlLayout> controls)
{
    return {.name = "Form1", .controls = std::move(controls)};
}

// Drops the frames, for tests that check only the order in which controls are made.
Names namesOf(const Pairs& made)
{
    Names names;
    for (const auto& [name, frame] : made)
        names.push_back(name);
    return names;
}

// Made in their tab order, each of a frame's controls in its frame, the label just before the
// control it names: as the dialog's child windows are ordered for Tab and for screen readers.
TEST_F(FormBuilding, mainIsMadeInItsTabOrderWithTheLabelBeforeTheNameBox)
{
    const auto& built = build(mainLayout());

    // Each pair is a control and the frame it lies in, with an empty frame for one that lies
    // directly in the window.
    EXPECT_EQ(built.made, (Pairs{{"Frame1", ""},
                                 {"Drive1", "Frame1"},
                                 {"Dir1", "Frame1"},
                                 {"Command1", ""},
                                 {"Command2", ""},
                                 {"Frame2", ""},
                                 {"Drive2", "Frame2"},
                                 {"Dir2", "Frame2"},
                                 {"File1", ""},
                                 {"Command3", ""},
                                 {"Label1", ""},
                                 {"Text1", ""}}));
    // The label comes first in the pair, then the control it names.
    EXPECT_EQ(built.labels, (Pairs{{"Label1", "Text1"}}));
}

// Frames, labels, pictures and the hidden file list take no focus.
TEST_F(FormBuilding, tabVisitsTheControlsThatTakeTheFocusInTheirOrder)
{
    // Of the twelve controls made, Frame1, Frame2, File1 and Label1 drop out, which leaves these
    // eight in the order they were made.
    EXPECT_EQ(build(mainLayout()).tabOrder, (Names{"Drive1", "Dir1", "Command1", "Command2",
                                                   "Drive2", "Dir2", "Command3", "Text1"}));
    EXPECT_EQ(build(aboutLayout()).tabOrder, Names{"Command1"});
}

TEST_F(FormBuilding, aboutsCreditIsMadeBeforeTheButtonThatFollowsIt)
{
    const auto& built = build(aboutLayout());

    EXPECT_EQ(namesOf(built.made), (Names{"Label1", "Command1", "Picture1"}));
    // A label that names no control is still made in its place but adds no pair here.
    EXPECT_TRUE(built.labels.empty());
}

struct OrderCase
{
    const char* name;
    std::vector<ControlLayout> controls;
    Names made;
    Names tabOrder;
};

// Adds the parameter through WithParamInterface because FormBuilding is already a Test;
// TestWithParam would bring in a second Test base.
class FormBuildingOrder : public FormBuilding, public ::testing::WithParamInterface<OrderCase>
{};

TEST_P(FormBuildingOrder, makesTheControlsAndTabsInTheirOrder)
{
    const auto& built = build(form(GetParam().controls));

    EXPECT_EQ(namesOf(built.made), GetParam().made);
    EXPECT_EQ(built.tabOrder, GetParam().tabOrder);
}

// Takes and returns the control by value, so that these helpers can be nested inside a table row.
// It does not check the class, which lets a refused case give a button a labelFor.
ControlLayout naming(ControlLayout control, std::string labelled)
{
    control.labelFor = std::move(labelled);
    return control;
}

// The frame is given by name only and need not exist, as the refused cases need.
ControlLayout inFrame(ControlLayout control, std::string frame)
{
    control.container = std::move(frame);
    return control;
}

ControlLayout hidden(ControlLayout control)
{
    control.visible = false;
    return control;
}

// In the frame row, Command1 has index 0 and comes first. Dir1 is next with 1 but lies in Frame1,
// so Frame1 is made just before it despite its own index of 2, and Drive1 with 3 ends the list. In
// the row where Label1 names Text2, the label's own index 0 counts for nothing: it waits for Text2
// at index 2, behind Text3 at 1.
const OrderCase orderCases[] = {
    {"equalTabIndexesKeepTheLayoutsOrder",
     {control("Command1", ControlClass::CommandButton, 1),
      control("Command2", ControlClass::CommandButton, 0),
      control("Command3", ControlClass::CommandButton, 1)},
     {"Command2", "Command1", "Command3"},
     {"Command2", "Command1", "Command3"}},
    {"labelGoesBeforeTheControlItNames",
     {control("Text1", ControlClass::TextBox, 0),
      naming(control("Label1", ControlClass::Label, 0), "Text2"),
      control("Text3", ControlClass::TextBox, 1), control("Text2", ControlClass::TextBox, 2)},
     {"Text1", "Text3", "Label1", "Text2"},
     {"Text1", "Text3", "Text2"}},
    {"labelNamingNothingGoesBeforeTheControlAfterIt",
     {control("Text1", ControlClass::TextBox, 1), control("Label1", ControlClass::Label, 0),
      control("Text2", ControlClass::TextBox, 0)},
     {"Label1", "Text2", "Text1"},
     {"Text2", "Text1"}},
    {"labelLastInTheLayoutIsMadeLast",
     {control("Text1", ControlClass::TextBox, 1), control("Label1", ControlClass::Label, 0)},
     {"Text1", "Label1"},
     {"Text1"}},
    {"frameComesBeforeTheControlsItHoldsWhateverItsTabIndex",
     {inFrame(control("Dir1", ControlClass::DirListBox, 1), "Frame1"),
      control("Command1", ControlClass::CommandButton, 0),
      control("Frame1", ControlClass::Frame, 2),
      inFrame(control("Drive1", ControlClass::DriveListBox, 3), "Frame1")},
     {"Command1", "Frame1", "Dir1", "Drive1"},
     {"Command1", "Dir1", "Drive1"}},
    {"hiddenControlsAreMadeButTakeNoFocus",
     {hidden(control("Command1", ControlClass::CommandButton, 0)),
      control("Picture1", ControlClass::PictureBox, 1),
      control("Command2", ControlClass::CommandButton, 2),
      hidden(control("File1", ControlClass::FileListBox, 3))},
     {"Command1", "Picture1", "Command2", "File1"},
     {"Command2"}},
};

INSTANTIATE_TEST_SUITE_P(Layouts, FormBuildingOrder, ::testing::ValuesIn(orderCases), nameOfRow);

// A layout that must not be built, with the whole text of the exception expected for it.
struct RefusedCase
{
    const char* name;
    std::vector<ControlLayout> controls;
    std::string message;
};

class FormBuildingRefused : public FormBuilding, public ::testing::WithParamInterface<RefusedCase>
{};

// Refused before any control is made, naming what is wrong.
TEST_P(FormBuildingRefused, refusesTheLayout)
{
    // Caught by hand rather than with EXPECT_THROW, because the message is compared too. An
    // exception that is no logic_error passes this handler and fails the test.
    try {
        build(form(GetParam().controls));
        FAIL() << "the layout was built";
    } catch (const std::logic_error& error) {
        EXPECT_EQ(error.what(), GetParam().message);
    }
    // An empty record shows that the layout was checked as a whole first, even where a valid
    // control such as Text1 stands before the faulty one.
    EXPECT_TRUE(toolkit.built.made.empty());
}

// A missing container and one that is no frame get the same wording, and so do a label naming a
// missing control and a button naming an existing one. Names must be unique across classes: the
// last row clashes a text box with a label.
const RefusedCase refusedCases[] = {
    {"containerIsNoControl",
     {inFrame(control("Drive1", ControlClass::DriveListBox, 0), "Frame9")},
     "The control Drive1 lies in Frame9, which is no frame of the window."},
    {"containerIsNoFrame",
     {control("Text1", ControlClass::TextBox, 0),
      inFrame(control("Drive1", ControlClass::DriveListBox, 1), "Text1")},
     "The control Drive1 lies in Text1, which is no frame of the window."},
    {"labelNamesNoControl",
     {naming(control("Label1", ControlClass::Label, 0), "Text9"),
      control("Text1", ControlClass::TextBox, 1)},
     "The label Label1 names Text9, which is no control of the window."},
    {"onlyALabelNamesAControl",
     {naming(control("Command1", ControlClass::CommandButton, 0), "Text1"),
      control("Text1", ControlClass::TextBox, 1)},
     "The label Command1 names Text1, which is no control of the window."},
    {"twoControlsShareAName",
     {control("Text1", ControlClass::TextBox, 0), control("Text1", ControlClass::Label, 1)},
     "The window has two controls named Text1."},
};

INSTANTIATE_TEST_SUITE_P(Layouts, FormBuildingRefused, ::testing::ValuesIn(refusedCases),
                         nameOfRow);

} // namespace
} // namespace sorvane::test
