// The blocking login against the controller's side, in step mode on the fake clock: every read
// that finds too few bytes waits out its whole time-out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "drivers/haidrv/hailine.h"
#include "drivers/haidrv/haiproc.h"
#include "drivers/haidrv/sim/haiomnisimulator.h"
#include "platform/clock.h"
#include "varkel/runtime/traceproducer.h"

namespace {

using qmtest::HAIOmniSimulator;
using Digits = std::vector<std::uint8_t>;

// Runs CHAILoginProc to its end against a simulated controller, with StepLine joining the two
// inside one thread of control. A write hands the bytes to the controller and appends its answer
// to inbox, and a read takes bytes from the front of inbox. A read that comes up short moves the
// shared fake clock on, so time-outs cost no real time. Login reads that clock before and after
// the run, and the tests judge the result, the message types the controller saw and the time
// taken.
class StepLine : public CHAILine {
public:
    StepLine(HAIOmniSimulator& controller, platform::FakeClock& clock) : m_controller(controller), m_clock(clock) {}
    int Write(const void* bytes, int n) override {
        ++writes;
        inbox += m_controller.Receive(std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(n)));
        return 1;
    }
    // Hands over what is there even when that is less than asked: with 3 bytes in inbox and n = 5
    // it copies 3, moves the clock on by timeoutMs and returns 3. Those 3 are gone from inbox, so
    // the caller has to keep them.
    int Read(void* buffer, int n, std::uint32_t timeoutMs) override {
        const int got = std::min(n, static_cast<int>(inbox.size()));
        std::memcpy(buffer, inbox.data(), static_cast<std::size_t>(got));
        inbox.erase(0, static_cast<std::size_t>(got));
        if (got < n) m_clock.Advance(timeoutMs);
        return got;
    }
    std::string inbox;
    int writes = 0;

private:
    HAIOmniSimulator& m_controller;
    platform::FakeClock& m_clock;
};

class HAILogin : public testing::Test {
protected:
    // Each call makes a new proc, while the controller, line and clock carry over, so a second
    // login in one test meets the state the first one left.
    int Login(const std::string& code) {
        CHAILoginProc proc(line, trace, code);
        const std::uint32_t before = clock.TickCount();
        const int result = proc.Run();
        tookMs = clock.TickCount() - before;
        return result;
    }

    platform::FakeClock clock;
    HAIOmniSimulator controller;
    // Keeps references to controller and clock, so both must be declared before it.
    StepLine line{controller, clock};
    CTraceProducer trace{CQMString("HAI Omni Series")};
    std::uint32_t tookMs = 0;
};

TEST_F(HAILogin, LogsOutPausesAndLogsInWithTheCodesDigits) {
    struct Case {
        std::string code;
        Digits sent;
    };
    // The login sends exactly four digits: a shorter code is filled with zeros at its end, a
    // longer one is cut after the fourth.
    for (const Case& c : {Case{"7062", {7, 0, 6, 2}}, Case{"42", {4, 2, 0, 0}}, Case{"123456", {1, 2, 3, 4}}}) {
        controller.code = c.code.substr(0, 4);
        controller.types.clear();
        controller.logins.clear();
        EXPECT_EQ(Login(c.code), CHAILoginProc::kAccepted) << c.code;
        EXPECT_EQ(controller.types, (std::vector<int>{33, 32})) << c.code;
        EXPECT_EQ(controller.logins, (std::vector<Digits>{c.sent})) << c.code;
        EXPECT_GE(tookMs, CHAILoginProc::kLogoutPauseMs);
        EXPECT_TRUE(controller.loggedIn);
    }
}

TEST_F(HAILogin, ARefusedLogoutStillLeadsToTheLoginAndAWrongCodeIsRefused) {
    controller.refuseLogout = true;
    EXPECT_EQ(Login("7062"), CHAILoginProc::kAccepted);
    EXPECT_EQ(Login("1234"), CHAILoginProc::kRefused);
    // Two runs of logout (33) and login (32): the refused logout stops neither of them.
    EXPECT_EQ(controller.types, (std::vector<int>{33, 32, 33, 32}));
    EXPECT_FALSE(controller.loggedIn);
}

TEST_F(HAILogin, SilenceOrABadCrcEndsWithoutAnAnswerAfterTheWait) {
    controller.silent = true;
    EXPECT_EQ(Login("7062"), CHAILoginProc::kNoResponse);
    // Without an answer to the logout the run ends there, and no login (32) goes out.
    EXPECT_EQ(controller.types, (std::vector<int>{33}));
    EXPECT_GT(tookMs, 5000u);
    controller.silent = false;
    controller.spoilNextCrc = true;
    EXPECT_EQ(Login("7062"), CHAILoginProc::kNoResponse);
    // The list was not cleared, so the second 33 is this run's logout; an answer with a bad CRC
    // counts as none.
    EXPECT_EQ(controller.types, (std::vector<int>{33, 33}));
}

TEST_F(HAILogin, SkipsOtherFramesWhileWaitingForTheAcknowledge) {
    // A whole frame of another type and two stray bytes lie ahead of the controller's answer, and
    // the login has to get past both.
    line.inbox = HAIOmniSimulator::Frame(35, {0x04, 0x05}) + std::string("\x01\x02", 2);
    EXPECT_EQ(Login("7062"), CHAILoginProc::kAccepted);
}

TEST_F(HAILogin, SendsNothingForACodeThatIsNotDigits) {
    for (const char* code : {"70a2", "7 62", "-1"}) EXPECT_EQ(Login(code), CHAILoginProc::kNotDigits) << code;
    // The digits are checked before the first write, so not even a logout is sent.
    EXPECT_EQ(line.writes, 0);
    EXPECT_EQ(HAICodeDigits(""), (Digits{0, 0, 0, 0}));
}

}  // namespace
