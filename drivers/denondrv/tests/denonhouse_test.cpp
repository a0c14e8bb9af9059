// A whole house as its file gives it: a receiver on the receiver simulator with its HD tuner
// bound to its HD Radio input, and a disc player on a line of its own with the player simulator.
#include <gtest/gtest.h>

#include "denonfixture.h"
#include "drivers/denondrv/sim/denondiscplayer.h"
#include "drivers/denondrv/sim/denonserialsimulator.h"
#include "tests/support/devicewire.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/dvdplayer.h"

namespace {

class DenonHouseTest : public DenonTest {
protected:
    void SetUp() override {
        qmtest::DenonTuner::Features hd;
        hd.hd = true;
        qmtest::DenonReceiver device;
        device.Tuner() = qmtest::DenonTuner(hd);
        device.Tuner().AddStation({9810, "WXYZ", 2, "Artist", "Song"});
        device.Tuner().AddStation({10110, "", 0, "", ""});
        receiverSim = std::make_unique<qmtest::DenonSerialSimulator>(std::move(device));
        playerWire = std::make_unique<qmtest::DeviceWire>(playerSim, qmtest::DeviceWire::Transport::kSerial);
        ASSERT_TRUE(receiverSim->IsOpen() && playerWire->IsOpen());
        ASSERT_TRUE(Build(R"({ "ports": { "COM1": ")" + receiverSim->DevicePath() + R"(", "COM2": ")" +
                          playerWire->DevicePath() + R"(" },
  "links": [ { "name": "Denon", "interface": 17, "serial": { "port": "COM1" } } ],
  "components": [ { "name": "Receiver", "type": 10144, "link": "Denon",
                    "sources": [ { "name": "HD Radio", "component": "HD" } ] },
                  { "name": "HD", "type": 11039 },
                  { "name": "Player", "type": 18002, "serial": { "port": "COM2" } } ] })"));
        ASSERT_TRUE(Exchange(*receiverSim, 1));
        tuner = Component<CAudioTuner>("HD");
        player = Component<CDVDPlayer>("Player");
        ASSERT_TRUE(tuner && player);
    }
    void TearDown() override { StopCore(); }

    std::size_t PlayerFrames() {
        auto lock = playerWire->Lock();
        return playerSim.Frames().size();
    }

    std::unique_ptr<qmtest::DenonSerialSimulator> receiverSim;
    qmtest::DenonDiscPlayer playerSim;
    std::unique_ptr<qmtest::DeviceWire> playerWire;
    CAudioTuner* tuner = nullptr;
    CDVDPlayer* player = nullptr;
};

TEST_F(DenonHouseTest, TheCoresTuningReachesTheReceiverAndItsReportsBecomeTheTunersStatus) {
    tuner->TunerOn();
    ASSERT_EQ(tuner->TuneTo(98120, 0, Zone(0)), 1);
    clock.Advance(801);
    system->IdlePass();
    ASSERT_TRUE(Exchange(*receiverSim, 2));
    EXPECT_EQ(receiverSim->Receiver().Tuner().Frequency(), 9810);
    // This receiver holds the channel until it reports the station's channels.
    clock.Advance(1000);
    ASSERT_TRUE(Exchange(*receiverSim, 3));
    EXPECT_EQ(receiverSim->CommandTexts().back(), "TFHDMC2");
    EXPECT_TRUE(CommUntil([&] { return tuner->Status(CAudioTuner::kStatusFM) == 98120; }));
    EXPECT_TRUE(CommUntil([&] { return tuner->m_strStation == "WXYZ-HD2"; }));

    // A seek, once the last tune has settled: the receiver's report of where it landed counts.
    clock.Advance(1001);
    ASSERT_EQ(tuner->SeekUp(Zone(0)), 1);
    ASSERT_TRUE(Exchange(*receiverSim, 4));
    EXPECT_EQ(receiverSim->CommandTexts().back(), "TFHDUP");
    EXPECT_TRUE(CommUntil([&] { return tuner->Status(CAudioTuner::kStatusFM) == 101100; }));
}

TEST_F(DenonHouseTest, PlayCommandsReachThePlayerAndItsRepliesFreeTheLine) {
    ASSERT_EQ(player->ExecuteCommand(1850, 0), 1);
    ASSERT_EQ(player->ExecuteCommand(1852, 0), 1);
    ASSERT_EQ(player->ExecuteCommand(1858, 0), 1);
    EXPECT_TRUE(PassUntil([&] { return PlayerFrames() == 3; }));
    auto lock = playerWire->Lock();
    EXPECT_EQ(playerSim.PlayStatus(), qmtest::DenonDiscPlayer::kPaused);
}

}  // namespace
