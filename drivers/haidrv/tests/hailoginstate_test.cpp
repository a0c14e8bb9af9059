// The login's refusals and lock-out on the fake clock.
#include <gtest/gtest.h>

#include <string>

#include "drivers/haidrv/hailoginstate.h"
#include "drivers/haidrv/haiproc.h"
#include "platform/clock.h"

namespace {

// Feeds CHAILoginState the results of login attempts and checks which codes it lets through
// afterwards. MayTry is asked before an attempt and Record is told how it ended. A first refusal
// leaves room for another code, a second starts the lock-out.
TEST(HAILoginState, ARefusalAllowsANewCodeAndASecondLocksOutForAnHour) {
    platform::FakeClock clock;
    CHAILoginState login;
    ASSERT_TRUE(login.MayTry("1111"));
    login.Record(CHAILoginProc::kRefused, "1111");
    EXPECT_EQ(login.State(), CHAILoginState::kRefusedOnce);
    ASSERT_TRUE(login.MayTry("2222"));
    login.Record(CHAILoginProc::kRefused, "2222");
    EXPECT_EQ(login.State(), CHAILoginState::kLockedOut);

    clock.Advance(CHAILoginState::kLockOutMs - 1);
    EXPECT_FALSE(login.MayTry("3333"));
    clock.Advance(1);
    // The code refused last stays barred after the hour, and asking with it does not end the
    // lock-out. Only the different code below does, so the order of these checks matters.
    EXPECT_FALSE(login.MayTry("2222"));
    EXPECT_EQ(login.State(), CHAILoginState::kLockedOut);
    EXPECT_TRUE(login.MayTry("3333"));
    EXPECT_EQ(login.State(), CHAILoginState::kNone);
    login.Record(CHAILoginProc::kAccepted, "3333");
    EXPECT_EQ(login.State(), CHAILoginState::kLoggedIn);
}

TEST(HAILoginState, NoAnswerOrACodeThatIsNotDigitsLeavesTheStateAsItIs) {
    CHAILoginState login;
    login.Record(CHAILoginProc::kNoResponse, "7062");
    EXPECT_EQ(login.State(), CHAILoginState::kNone);
    login.Record(CHAILoginProc::kRefused, "7062");
    // Neither result counts as a second refusal, nor does it clear the first.
    login.Record(CHAILoginProc::kNotDigits, "70a2");
    login.Record(CHAILoginProc::kNoResponse, "7062");
    EXPECT_EQ(login.State(), CHAILoginState::kRefusedOnce);
    login.Reset();
    EXPECT_EQ(login.State(), CHAILoginState::kNone);
}

}  // namespace
