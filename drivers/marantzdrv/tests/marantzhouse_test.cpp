// A whole house: the Marantz link with an SR6004 whose TUNER input carries an internal HD tuner,
// and a DV7600 on a line of its own; the core's requests reach both devices and their reports
// come back.
#include <gtest/gtest.h>

#include "drivers/marantzdrv/sim/marantzdvdplayer.h"
#include "marantzfixture.h"
#include "varkel/audio/audiosource.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/dvdplayer.h"

namespace {

constexpr int kTunerInput = 7;

TEST_F(MarantzTest, TheCoresTuningReachesTheReceiverAndAPlayCommandThePlayer) {
    qmtest::MarantzSerialSimulator player(std::make_unique<qmtest::MarantzDVDPlayer>());
    ASSERT_TRUE(player.IsOpen());
    Start(10110, qmtest::MarantzReceiver(), qmtest::MarantzSimulator::Answer::kReport,
          R"(, { "name": "HD", "type": 11065, "link": "Marantz" },
               { "name": "Player", "type": 18005, "serial": { "port": "COM2" } })",
          R"(, "COM2": ")" + player.DevicePath() + "\"");
    auto* hd = dynamic_cast<CAudioTuner*>(system->ComponentByName("HD"));
    auto* dvd = dynamic_cast<CDVDPlayer*>(system->ComponentByName("Player"));
    ASSERT_NE(hd, nullptr);
    ASSERT_NE(dvd, nullptr);
    receiver->Source(kTunerInput)->SetSysCompID(hd->ID());
    receiver->NotifySourceConfigChanged(receiver->Source(kTunerInput));
    hd->TunerOn();
    receiver->SetActiveSource(Zone(0), receiver->Source(kTunerInput));
    ASSERT_TRUE(CommUntil([&] { return hd->Status(CAudioTuner::kStatusFM) == 98500; })) << TraceLog();

    ASSERT_EQ(hd->TuneTo(101150, 0, Zone(0)), 1);
    ASSERT_TRUE(PassUntil([&] { return hd->Status(CAudioTuner::kStatusFM) == 101100; })) << TraceLog();
    ASSERT_TRUE(PassUntil([&] { return simulator->Receiver().tuner.multicast == 5; }));
    const auto commands = simulator->Commands();
    EXPECT_EQ(std::vector<std::string>(commands.end() - 2, commands.end()),
              (std::vector<std::string>{"TFQ:010110", "TMC:005"}));
    // The multicast asked two seconds later puts the sub-channel into the status.
    clock.Advance(2001);
    ASSERT_TRUE(PassUntil([&] { return hd->Status(CAudioTuner::kStatusFM) == 101150; })) << TraceLog();

    ASSERT_EQ(dvd->ExecuteCommand(1852, 0), 1);
    ASSERT_TRUE(PassUntil([&] {
        const auto sent = player.Commands();
        return std::find(sent.begin(), sent.end(), "PLY:0") != sent.end();
    }));
    ASSERT_TRUE(PassUntil([&] { return Traced(". Status = 7"); })) << TraceLog();
}

}  // namespace
