#include "runtime/dispatcher.h"
#include "runtime/event_volumes.h"
#include "runtime/user_events.h"
#include "system/task_runner.h"
#include "tests/support/fake_volumes.h"
#include "tests/support/recording_message_box.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sorvane::test {
namespace {

// Two windows' events on one runner of long tasks, as Main and About have them.
class UserEventsTest : public testing::Test
{
protected:
    UserEventsTest() { volumes.add(NativeString(1, '/'), NativeString(1, '/')); }

    FakeVolumes volumes;
    EventVolumes drives{volumes};
    RecordingMessageBox messages;
    Dispatcher dispatcher{messages};
    DirectTasks tasks;
    UserEvents main{dispatcher, drives, tasks};
    UserEvents about{dispatcher, drives, tasks};
    std::vector<std::string> ran;
};

// An event that a nested loop hands on while the window's event runs, as a screen reader's action
// can while a message box asks, runs nothing: the running event's state cannot change under it.
// Once it has ended, events run again.
TEST_F(UserEventsTest, anEventWhileAnotherOfTheWindowRunsIsDropped)
{
    main.run([&] {
        ran.push_back("first");
        main.run([&] { ran.push_back("second"); });
    });
    main.run([&] { ran.push_back("third"); });
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
    EXPECT_TRUE(messages.shown().empty());
}

// While a task is waited for, no window's event runs, so none can start a task of its own.
TEST_F(UserEventsTest, anEventWhileATaskIsWaitedForIsDropped)
{
    tasks.run(folderReading(NativeString(1, '/')), [&](TaskProgress&) {
        about.run([&] { ran.push_back("about"); });
        main.run([&] { ran.push_back("main"); });
    });
    EXPECT_TRUE(ran.empty());
}

// A window opened by another's event, as About is by Main's, takes its own events meanwhile.
TEST_F(UserEventsTest, anotherWindowsEventRunsDuringAnEventThatWaitsForNoTask)
{
    main.run([&] { about.run([&] { ran.push_back("about"); }); });
    EXPECT_EQ(ran, std::vector<std::string>{"about"});
}

} // namespace
} // namespace sorvane::test
