/*
 * Checks how a Dispatcher ends a command: a failure thrown inside run becomes one message box
 * instead of reaching the caller, a success shows none, and a failure of the box itself goes no
 * further either.
 */
#include "dispatcher.h"
#include "error.h"
#include "recording_message_box.h"

#include <gtest/gtest.h>

namespace sorvane::test {
namespace {

TEST(Dispatcher, showsAFailureInACriticalBoxAndReturns)
{
    RecordingMessageBox messages;
    Dispatcher dispatcher(messages);
    dispatcher.run([] { throw Error("Cannot create /music/Playme.m3u: Permission denied"); });
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Cannot create /music/Playme.m3u: Permission denied");
    EXPECT_EQ(messages.shown()[0].buttons, MessageBox::OkOnly | MessageBox::Critical);
    EXPECT_EQ(messages.shown()[0].title, "Sorvane");
}

TEST(Dispatcher, showsNothingWhenTheProcedureSucceeds)
{
    RecordingMessageBox messages;
    bool ran = false;
    // The flag is read straight after run, so the procedure must have finished by the time run
    // returns.
    Dispatcher(messages).run([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(messages.shown().empty());
}

TEST(Dispatcher, namesAFailureThatCarriesNoMessage)
{
    RecordingMessageBox messages;
    // An int is no std::exception and has no what() to show, so the box must carry a fixed
    // sentence instead.
    Dispatcher(messages).run([] { throw 42; });
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "An unexpected failure stopped the command.");
}

class FailingMessageBox : public MessageBox
{
public:
    int show(const std::string&, int, const std::string&) override
    {
        throw std::runtime_error("no display");
    }
};

TEST(Dispatcher, carriesOnWhenTheBoxItselfFails)
{
    FailingMessageBox messages;
    // The box throws while the first failure is being reported, so run has to stop this second
    // exception as well.
    EXPECT_NO_THROW(Dispatcher(messages).run([] { throw Error("failed"); }));
}

} // namespace
} // namespace sorvane::test
