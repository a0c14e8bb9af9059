#include "platform/namedevent.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "tests/support/temproot.h"

namespace {

using platform::EventReset;
using platform::NamedEvent;

class NamedEventTest : public ::testing::Test {
protected:
    qmtest::TempRoot root;
};

TEST_F(NamedEventTest, OpenFindsOnlyWhatACreatorMadeAndTheNameGoesWithTheCreator) {
    EXPECT_EQ(NamedEvent::Open("QM1Pressed"), nullptr);
    auto created = NamedEvent::Create("QM1Pressed", EventReset::Manual, false);
    ASSERT_NE(created, nullptr);
    auto opened = NamedEvent::Open("QM1Pressed");
    ASSERT_NE(opened, nullptr);
    opened->Set();
    EXPECT_TRUE(created->IsSet());
    created.reset();
    EXPECT_EQ(NamedEvent::Open("QM1Pressed"), nullptr);
}

TEST_F(NamedEventTest, AutoResetIsTakenByOneWaitManualStaysSet) {
    auto autoEvent = NamedEvent::Create("frame", EventReset::Auto, true);
    auto manual = NamedEvent::Create("scale", EventReset::Manual, true);
    platform::FakeClock clock;
    EXPECT_TRUE(autoEvent->Wait(0));
    EXPECT_FALSE(autoEvent->Wait(0));
    EXPECT_TRUE(manual->Wait(0));
    EXPECT_TRUE(manual->Wait(0));
    manual->Reset();
    EXPECT_FALSE(manual->IsSet());
}

TEST_F(NamedEventTest, ATimeOutRunsOnTheProcessClock) {
    auto event = NamedEvent::Create("frame", EventReset::Auto, false);
    platform::FakeClock clock;
    std::uint32_t before = platform::TickCount();
    EXPECT_FALSE(event->Wait(500));
    EXPECT_EQ(platform::TickCount() - before, 500u);
}

TEST_F(NamedEventTest, NamesThatWouldBePathsAreRefused) {
    for (const char* name : {"", ".", "..", "../escape", "run/inner", "a\\b"}) {
        EXPECT_EQ(NamedEvent::Create(name, EventReset::Manual, false), nullptr) << name;
        EXPECT_EQ(NamedEvent::Open(name), nullptr) << name;
    }
}

TEST_F(NamedEventTest, AnotherProcessSeesTheSameEvent) {
    auto event = NamedEvent::Create("QMLED1On", EventReset::Manual, false);
    ASSERT_NE(event, nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto other = NamedEvent::Open("QMLED1On");
        if (other) other->Set();
        _exit(other ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(event->IsSet());
}

TEST_F(NamedEventTest, AWaitReturnsWhenAnotherThreadSignals) {
    auto event = NamedEvent::Create("frame", EventReset::Auto, false);
    std::thread setter([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        NamedEvent::Open("frame")->Set();
    });
    EXPECT_TRUE(event->Wait(10000));  // a bound, not a time the test waits out
    setter.join();
}

}  // namespace
