// The simulated Primare on its own: what it makes of frames and what it answers.
#include <gtest/gtest.h>

#include <string>

#include "drivers/primaredrv/sim/primaresimulator.h"

namespace {

using qmtest::PrimareSimulator;

std::string Bytes(std::initializer_list<int> bytes) {
    std::string text;
    for (int b : bytes) text.push_back(static_cast<char>(b));
    return text;
}

TEST(PrimareSimulatorTest, WritesAndReadsAreAnsweredWithTheRegister) {
    PrimareSimulator sim;
    EXPECT_EQ(sim.Receive(Bytes({0x02, 0x57, 0x83, 0x10, 0x10, 0x10, 0x03})), Bytes({0x02, 0x03, 0x10, 0x10, 0x10, 0x03}));
    EXPECT_EQ(sim.Register(PrimareSimulator::kVolume), 0x10);
    // Noise before a frame and a frame split anywhere.
    EXPECT_EQ(sim.Receive(Bytes({0x55, 0x02, 0x52})), "");
    EXPECT_EQ(sim.Receive(Bytes({0x81, 0x10, 0x03})), Bytes({0x02, 0x01, 0x00, 0x10, 0x03}));
    ASSERT_EQ(sim.Requests().size(), 2u);
    EXPECT_EQ(sim.Requests()[1].letter, 'R');
    EXPECT_EQ(sim.Requests()[1].reg, 0x81);
}

TEST(PrimareSimulatorTest, UnknownFramesAndSilenceGetNoAnswer) {
    PrimareSimulator sim;
    EXPECT_EQ(sim.Receive(Bytes({0x02, 0x52, 0x84, 0x10, 0x03})), "");  // no such register
    EXPECT_EQ(sim.Receive(Bytes({0x02, 0x52, 0x02, 0x10, 0x03})), "");  // no request bit
    EXPECT_EQ(sim.Receive(Bytes({0x02, 0x57, 0x81, 0x10, 0x03})), "");  // a write without a value
    sim.SetSilent(true);
    EXPECT_EQ(sim.Receive(Bytes({0x02, 0x57, 0x81, 0x01, 0x10, 0x03})), "");
    EXPECT_EQ(sim.Register(PrimareSimulator::kPower), 0);
    sim.FrontPanel(PrimareSimulator::kInput, 9);
    EXPECT_EQ(sim.Due(), Bytes({0x02, 0x02, 0x09, 0x10, 0x03}));
}

}  // namespace
