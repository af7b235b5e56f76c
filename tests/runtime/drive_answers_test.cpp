// What the drive choosers of one window show as each drive answers with its label, over drives
// mapped onto temporary folders whose answers the test lets through one at a time.
#include "runtime/drive_list_box.h"
#include "runtime/event_volumes.h"
#include "tests/runtime/two_drives.h"
#include "tests/support/fake_toolkit.h"
#include "tests/support/gate.h"
#include "tests/support/native.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace sorvane::test {
namespace {

// A chooser that counts the change procedures it runs and remembers the rows it was given.
class CountedDriveListBox : public DriveListBox
{
public:
    explicit CountedDriveListBox(EventVolumes& drives) : DriveListBox(drives)
    {
        setChangeHandler([this] { ++changes; });
    }

    int changes = 0;
    std::vector<DriveRow> shownRows = rows();

protected:
    void showRows() override { shownRows = rows(); }
};

// Each drive answers with its label once the test opens that drive's gate.
class Answers
{
public:
    Answers(FakeVolumes& volumes, std::map<NativeString, NativeString> labels)
    {
        for (const auto& [mountPoint, label] : labels)
            m_gates[mountPoint] = std::make_shared<Gate>();
        // The gates go with the asking, which may outlive the test on a drive never let through.
        volumes.answerWith([gates = m_gates, labels](const Volume& listed) {
            gates.at(listed.mountPoint)->pass();
            Volume answer = listed;
            answer.text += native(" [") + labels.at(listed.mountPoint) + native("]");
            answer.kind = VolumeKind::Removable;
            return answer;
        });
    }
    ~Answers()
    {
        for (auto& [mountPoint, gate] : m_gates)
            gate->open();
    }

    void letThrough(const NativeString& mountPoint) { m_gates.at(mountPoint)->open(); }

private:
    std::map<NativeString, std::shared_ptr<Gate>> m_gates;
};

class DriveAnswersTest : public testing::Test
{
protected:
    void startAsking()
    {
        windowDrives.startAsking(
            [this](std::function<void()> work) { toolkit.post(std::move(work)); });
    }

    TwoDrives drives;
    Answers answers{drives.volumes, {{drives.c(), native("MUSIC")}, {drives.d(), native("DOCS")}}};
    FakeToolkit toolkit{drives.volumes};
    EventVolumes windowDrives{drives.volumes};
    CountedDriveListBox drive1{windowDrives};
    CountedDriveListBox drive2{windowDrives};
};

// Until a drive answers, it is listed by its letter alone; the choosers show it as it answers.
TEST_F(DriveAnswersTest, bothChoosersShowTheLabelAtOnceAndRunNoChange)
{
    startAsking();
    EXPECT_EQ(drive1.Drive(), native("C:"));

    answers.letThrough(drives.c());
    toolkit.runPosted();

    for (const CountedDriveListBox* chooser : {&drive1, &drive2}) {
        EXPECT_EQ(chooser->Drive(), native("C: [MUSIC]"));
        EXPECT_EQ(chooser->shownRows,
                  (std::vector<DriveRow>{{native("C: [MUSIC]"), VolumeKind::Removable},
                                         {native("D:"), VolumeKind::Fixed}}));
        EXPECT_EQ(chooser->changes, 0);
    }
    EXPECT_EQ(windowDrives.find(native("C: [MUSIC]"))->mountPoint, drives.c());
}

// One drive that never answers keeps no other from showing its label.
TEST_F(DriveAnswersTest, aDriveThatDoesNotAnswerKeepsNoOtherWaiting)
{
    startAsking();
    drive2.setDrive(native("D:"));
    const int changesBefore = drive2.changes;

    answers.letThrough(drives.d());
    toolkit.runPosted();

    EXPECT_EQ(drive1.Drive(), native("C:"));
    EXPECT_EQ(drive2.Drive(), native("D: [DOCS]"));
    EXPECT_EQ(drive1.shownRows.at(1).text, native("D: [DOCS]"));
    EXPECT_EQ(drive2.changes, changesBefore);
}

// An answer that comes while an event runs is shown as the event ends, so that a cascade never
// meets a drive whose text changed under it.
TEST_F(DriveAnswersTest, anAnswerDuringAnEventWaitsForItsEnd)
{
    startAsking();
    {
        const EventVolumes::Snapshot event(windowDrives);
        answers.letThrough(drives.c());
        toolkit.runPosted();
        EXPECT_EQ(drive1.Drive(), native("C:"));
        EXPECT_TRUE(windowDrives.find(native("C:")));
    }
    EXPECT_EQ(drive1.Drive(), native("C: [MUSIC]"));
    EXPECT_EQ(drive2.Drive(), native("C: [MUSIC]"));
}

// A chooser put back on its drive by the text its folder chooser kept from before the label came
// shows the drive as it is shown now.
TEST_F(DriveAnswersTest, restoringByTheTextFromBeforeTheLabelShowsTheLabel)
{
    drive2.setDrive(native("D:"));
    startAsking();
    answers.letThrough(drives.d());
    toolkit.runPosted();

    drive1.restoreDrive(native("D:"));

    EXPECT_EQ(drive1.Drive(), native("D: [DOCS]"));
    EXPECT_EQ(drive1.Drive(), drive2.Drive());
    EXPECT_EQ(drive1.shownRows.size(), 2u);
}

} // namespace
} // namespace sorvane::test
