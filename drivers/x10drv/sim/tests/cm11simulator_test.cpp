// The simulated CM11 as the computer meets it, its bytes handed in directly.
#include <gtest/gtest.h>

#include "drivers/x10drv/sim/cm11simulator.h"

namespace qmtest {
namespace {

// Calls Receive and Due directly and compares the bytes they return, so no port or second thread
// takes part in the checks. The lock is declared after the simulator, so it is taken once that
// exists and released before it is destroyed. With no completion delay, Due can report the line
// done on the very next call.
class Cm11SimulatorTest : public testing::Test {
protected:
    Cm11SimulatorTest() : lock(sim.Lock()) { sim.SetCompleteDelayMs(0); }
    Cm11Simulator sim;
    std::unique_lock<std::mutex> lock;
};

TEST_F(Cm11SimulatorTest, ConfirmsAChecksumAndReportsTheLineDoneAfterTheAcknowledgement) {
    // The checksum is the sum of the bytes, 0x04 + 0x21 = 0x25; the 0x00 sent below accepts it and
    // starts the transmission.
    EXPECT_EQ(sim.Receive(std::string("\x04\x21", 2)), "\x25");
    EXPECT_EQ(sim.Due(), "");
    EXPECT_EQ(sim.Receive(std::string(1, '\0')), "");
    EXPECT_EQ(sim.Due(), "\x55");
    // Five bytes sum to 0x80. No 0x00 follows, so this one stays unacknowledged.
    EXPECT_EQ(sim.Receive(std::string("\x07\x27\x02\x1F\x31", 5)), "\x80");
    EXPECT_EQ(sim.Texts(), (std::vector<std::string>{"C5", "C EXT 3 1F 31"}));
    EXPECT_TRUE(sim.Transmissions()[0].acknowledged);
    EXPECT_FALSE(sim.Transmissions()[1].acknowledged);
}

TEST_F(Cm11SimulatorTest, AWrongOrMissingChecksumOnDemandAndStrayBytesKept) {
    sim.SetChecksumMode(Cm11Simulator::ChecksumMode::kWrong);
    // The true sum is 0x28.
    EXPECT_EQ(sim.Receive(std::string("\x06\x22", 2)), "\x29");
    sim.SetChecksumMode(Cm11Simulator::ChecksumMode::kSilent);
    EXPECT_EQ(sim.Receive(std::string("\x06\x22", 2)), "");  // a resend instead of the 0x00
    EXPECT_EQ(sim.Texts(), (std::vector<std::string>{"C ON", "C ON"}));
    sim.Restart();
    EXPECT_EQ(sim.Receive("\x52\x99"), "");
    EXPECT_EQ(sim.Stray(), "\x52\x99");
}

TEST_F(Cm11SimulatorTest, AnnouncesLineTrafficAndUploadsItOnRequest) {
    sim.PutOnLine({Cm11Simulator::AddressByte('A', 1), Cm11Simulator::FunctionByte('A', 2)}, 0x02);
    EXPECT_EQ(sim.Due(), "\x5A");
    EXPECT_EQ(sim.Due(), "");  // once a second
    // Three bytes follow the count: the mask, whose bit 1 marks the second data byte as a
    // function, then 0x66 for A1 and 0x62 for A ON.
    EXPECT_EQ(sim.Receive("\xC3"), std::string("\x03\x02\x66\x62", 4));
    EXPECT_EQ(sim.Receive("\xC3"), "");
    EXPECT_EQ(sim.Uploads(), 1);
}

TEST_F(Cm11SimulatorTest, APowerFailureAsksForTheClockUntilItCame) {
    sim.PowerFail();
    EXPECT_EQ(sim.Due(), "\xA5");
    sim.Receive(std::string("\x9B\0\0\0\0\0\0", 7));
    EXPECT_EQ(sim.ClockAnswer(), std::string("\x9B\0\0\0\0\0\0", 7));
    EXPECT_EQ(sim.Due(), "");
}

}  // namespace
}  // namespace qmtest
