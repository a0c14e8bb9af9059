// The converter's start on the simulated converter: its power-on report, the census of the
// keypads and the address a new keypad asks for.
#include <gtest/gtest.h>

#include "drivers/korbixdrv/tests/bq2fixture.h"

namespace {

using qmtest::BQ2Simulator;

class BQ2Start : public qmtest::BQ2Test {};

// A converter says nothing when the line opens: the first pass restarts it, and its power-on
// report gives the version the bus is then started with.
TEST_F(BQ2Start, ThePowerOnReportGivesTheVersionAndTheBusStartsWithACensus) {
    AddSimKeypad(5);
    Load({5});
    ASSERT_TRUE(PassUntil([&] { return bus->Initialised() && bus->ConverterVersion() == 0x01000204u; }));
    EXPECT_TRUE(Traced("JD6 VERSION: 1.0.2.4"));
    std::vector<BQ2Simulator::Frame> frames = TakenFrames();
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(frames[0].type, 8);
    EXPECT_TRUE(frames[0].payload.empty());
    // Bus mode [1 0 0], then the token to all keypads.
    EXPECT_EQ(frames[1].type, 0);
    EXPECT_EQ(frames[1].payload, (std::vector<std::uint8_t>{1, 0, 0}));
    EXPECT_EQ(frames[2].type, 5);
    EXPECT_EQ(frames[2].payload, (std::vector<std::uint8_t>{254, 127, 0, 0}));
    // The keypad's report reaches it on the idle pass.
    auto* keypad = Component<CUKOQM>("Keypad 5");
    ASSERT_NE(keypad, nullptr);
    ASSERT_TRUE(PassUntil([&] { return keypad->IsConfigured(); }));
    EXPECT_EQ(keypad->ScreenWidth(), 220);
    EXPECT_EQ(keypad->ScreenHeight(), 176);
    EXPECT_EQ(keypad->ConfigurationByte(), 3);

    // A later power-on report (a converter restarted by its owner) starts the bus again, at the
    // version it reports; an empty one is taken as the first version.
    {
        auto lock = sim.Lock();
        sim.version.reset();
    }
    const int censuses = Frames(5);
    sim.PowerOn();
    // The bus is initialised from before and censuses come anyway: the new version is what tells
    // that the report was taken.
    ASSERT_TRUE(PassUntil([&] { return Frames(5) > censuses && bus->Initialised() && bus->ConverterVersion() == CBQ2Interface::kAssumedVersion; }));
    {
        auto lock = sim.Lock();
        EXPECT_EQ(sim.reboots, 1);
    }
}

TEST_F(BQ2Start, AConverterThatNeverReportsIsRebootedOnceThenTakenAsTheFirstVersion) {
    {
        auto lock = sim.Lock();
        sim.reports = false;
    }
    Load();
    system->CommPass();
    ASSERT_TRUE(PassUntil([&] { return bus->ConverterVersion() != 0; }));
    EXPECT_EQ(bus->ConverterVersion(), CBQ2Interface::kAssumedVersion);
    {
        auto lock = sim.Lock();
        EXPECT_EQ(sim.reboots, 1);
    }
    ASSERT_TRUE(PassUntil([&] { return bus->Initialised(); }));
    // The first version confirms its commands: the census waited for the command-done.
    EXPECT_EQ(Frames(5), 1);
    {
        auto lock = sim.Lock();
        EXPECT_EQ(sim.reboots, 1);
    }
}

TEST_F(BQ2Start, ANewKeypadGetsTheHighestFreeAddressAndIsKeptAfterARestart) {
    Load({82, 81});
    ASSERT_TRUE(StartBus());
    {
        auto lock = sim.Lock();
        sim.keypads.push_back({});
        for (std::size_t i = 0; i < 16; ++i) sim.keypads.back().identity[i] = static_cast<std::uint8_t>(0x10 + i);
    }
    sim.Announce(0);
    ASSERT_TRUE(PassUntil([&] { return Component<CUKOQM>("RV5 Korbix 80") != nullptr; }));
    const std::vector<BQ2Simulator::Frame> frames = TakenFrames();
    EXPECT_EQ(frames.back().type, 5);
    EXPECT_EQ(frames.back().payload, (std::vector<std::uint8_t>{254, 126, 0, 9, 0, 1, 80}));
    EXPECT_EQ(BQ2Simulator::Encode(5, frames.back().payload),
              std::string("\xA4\x05\x08\xFE\x7E\x00\x09\x00\x01\x50\x1D", 11));
    auto* keypad = Component<CUKOQM>("RV5 Korbix 80");
    EXPECT_EQ(keypad->DeviceNetID(), 80);
    EXPECT_EQ(keypad->Identity()[15], 0x1F);
    EXPECT_TRUE(CCallLog::Contains("AddNewComponent(23, 22000, RV5 Korbix 80, 1)"));
    EXPECT_TRUE(CCallLog::Contains("NotifyConfigChanged()"));
    ASSERT_TRUE(PassUntil([&] { return keypad->IsConfigured(); }));

    StopCore();
    Load({82, 81});
    keypad = Component<CUKOQM>("RV5 Korbix 80");
    ASSERT_NE(keypad, nullptr);
    EXPECT_EQ(keypad->DeviceNetID(), 80);
    EXPECT_EQ(keypad->Identity()[0], 0x10);
    EXPECT_EQ(bus->FindKeypad(80), keypad);
}

}  // namespace
