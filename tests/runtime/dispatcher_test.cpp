/*
 * Runs procedures through a Dispatcher and checks that a failure thrown inside one ends up in a
 * message box instead of reaching the caller. A recording box stands in for the real one; a box
 * that throws covers the case where the message cannot be shown either.
 */
#include "runtime/dispatcher.h"
#include "system/error.h"
#include "tests/support/recording_message_box.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include "tests/support/child_process.h"

#include <cstdio>
#include <unistd.h>
#endif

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
    Dispatcher(messages).run([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(messages.shown().empty());
}

TEST(Dispatcher, namesAFailureThatCarriesNoMessage)
{
    RecordingMessageBox messages;
    // An int has no what() to ask for a text, so the dispatcher has to supply its own sentence.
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

#ifndef _WIN32
// In a forked child, so that a failure escaping the dispatcher would end the child, not the tests.
TEST(Dispatcher, carriesOnWhenTheBoxItselfFails)
{
    const std::string outcome = runInChild([] {
        std::FILE* captured = std::tmpfile();
        // From here on the child's standard error goes into the temporary file, where the
        // dispatcher's output can be read back.
        if (!captured || ::dup2(::fileno(captured), STDERR_FILENO) < 0)
            throw std::runtime_error("cannot capture standard error");
        FailingMessageBox messages;
        Dispatcher(messages).run([] { throw Error("Cannot create /music/Playme.m3u: Disk full"); });
        std::string written(256, '\0');
        std::fflush(stderr);
        // The duplicated descriptor shares its position with captured, so after the write it
        // stands at the end; without rewinding, nothing would be read.
        std::rewind(captured);
        // Cuts the 256-byte buffer down to the bytes read, so no padding gets into the compared
        // text.
        written.resize(std::fread(written.data(), 1, written.size(), captured));
        return written + "carried on";
    });
    // Standard error carries the procedure's own failure, not the box's "no display", and the last
    // words prove that run returned.
    EXPECT_EQ(outcome, "sorvane: Cannot create /music/Playme.m3u: Disk full\ncarried on");
}
#endif

} // namespace
} // namespace sorvane::test
