// The players' control connections against their simulators: adoption and the restart from the
// saved data, the touch model's start-up, volume, keys, bad input and the reconnect prompt.
#include <gtest/gtest.h>

#include "drivers/logitechdrv/tests/squeezeboxfixture.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::SqueezeBoxTest;

TEST_F(SqueezeBoxTest, PlayersAreAdoptedAndAcceptedByTheirMACsAfterARestart) {
    ConnectBoth();
    EXPECT_EQ(lounge->MAC(), kLoungeMAC);
    EXPECT_EQ(study->MAC(), kStudyMAC);
    EXPECT_EQ(lounge->UUIDBytes()[0], 0xA0);
    EXPECT_TRUE(Traced("adopted the player 00:04:20:12:34:56 at 127.0.0.2"));
    // The graphic model plays its ready animation, the text model names itself.
    // Screens go out 25 ms apart.
    ASSERT_TRUE(RunUntil([&] { return loungeSim->Pictures() >= 51 && studySim->TextScreen().line1 == "SqueezeBox"; }, 30));
    EXPECT_EQ(studySim->TextScreen().line2, "Quillmont");
    int state = 0, volume = -1;
    lounge->GetPlayerState(&state, &volume);
    EXPECT_EQ(state, CSqueezeBox::kReady);

    // The core comes up again from its saved data: the players know their MACs.
    ASSERT_TRUE(system->SaveData());
    StopCore();
    ASSERT_TRUE(LoadHouse(QM_LOGITECHDRV_PLUGIN, House()));
    lounge = Component<CSqueezeBox>("Lounge");
    study = Component<CSqueezeBox>("Study");
    EXPECT_EQ(study->MAC(), kStudyMAC);
    ASSERT_NO_FATAL_FAILURE(Start());
    // Without the UUID now: it stays zero. The study connects first and still finds its own player.
    studySim->withUUID = false;
    ASSERT_TRUE(studySim->Connect() && loungeSim->Connect());
    ASSERT_TRUE(PassUntil([&] { return lounge->HasControl() && study->HasControl(); }));
    EXPECT_EQ(study->UUIDBytes(), (std::array<std::uint8_t, 16>{}));
    EXPECT_EQ(TraceCount("adopted the player"), 2);
}

TEST_F(SqueezeBoxTest, VolumeGoesAsGainOnTheGraphicModelAndAsDecoderWritesOnTheTextModel) {
    ConnectBoth();
    lounge->SetVolume(40);
    study->SetVolume(50);
    ASSERT_TRUE(PassUntil([&] { return loungeSim->GainLevel() == 40 && studySim->DecoderValue("6C:0010", nullptr); }));
    std::uint32_t value = 0;
    ASSERT_TRUE(studySim->DecoderValue("6C:0010", &value));
    // (50 / 100) ^ 0.1 = 0.933: 93 x 29,440 / 100.
    EXPECT_EQ(value, 93u * 29440 / 100);
    EXPECT_TRUE(studySim->DecoderValue("E0:0354", &value));
    EXPECT_EQ(value, 0x80000u);
    // Again every 30 s.
    const int gains = loungeSim->Count("audg");
    Advance(30001);
    ASSERT_TRUE(PassUntil([&] { return loungeSim->Count("audg") > gains; }));
    EXPECT_EQ(loungeSim->GainLevel(), 40);
}

TEST_F(SqueezeBoxTest, TheTouchModelsStartUpGoesOutByteForByte) {
    ASSERT_TRUE(LoadHouse(QM_LOGITECHDRV_PLUGIN, R"({"address": "127.0.0.1", "components": [
        {"name": "Kitchen", "type": 5023, "tcp": {"host": "127.0.0.2", "port": )" + std::to_string(serverPort) + "}, " + Settings() + "}]}"));
    auto* touch = Component<CSqueezeBoxTouch>("Kitchen");
    ASSERT_TRUE(touch);
    system->StartStepping();
    ASSERT_TRUE(PassUntil([&] { return touch->Server()->ControlPort() == serverPort; }));
    ASSERT_TRUE(loungeSim->Connect());
    ASSERT_TRUE(PassUntil([&] { return loungeSim->Count("audg") == 1; }));
    const auto streams = loungeSim->Messages("strm");
    ASSERT_EQ(streams.size(), 2u);
    const std::vector<std::uint8_t> status = {'t', '0', 'm', '?', '?', '?', '?', 0, 0, 0, '0', 0, 0, 0, 101, 120, 243, 165, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(streams[0], status);
    EXPECT_EQ(loungeSim->Messages("setd"), (std::vector<std::vector<std::uint8_t>>{{0}, {4}}));
    EXPECT_EQ(loungeSim->Messages("aude"), (std::vector<std::vector<std::uint8_t>>{{1, 1}}));
    std::vector<std::uint8_t> gain(22, 0);
    gain[8] = 1;
    gain[9] = 255;
    EXPECT_EQ(loungeSim->Messages("audg")[0], gain);
    // Its display items are dropped.
    touch->Display(CQMString("a"), CQMString("b"));
    Passes(10);
    EXPECT_EQ(loungeSim->Count("vfdc") + loungeSim->Count("grfe"), 0);
}

TEST_F(SqueezeBoxTest, KeysFollowTheRepeatRulesRaiseEventsAndReachTheZone) {
    CAudioZone* zone = ListenTo(lounge);
    ConnectBoth();
    loungeSim->SendInfrared(0x10EF);
    ASSERT_TRUE(PassUntil([&] { return Logged("PlayPressed", zone, 3); }));
    // The same code 200 ms later is too soon; 600 ms after the first press it repeats.
    Advance(200);
    loungeSim->SendInfrared(0x10EF);
    ASSERT_TRUE(PassUntil([&] { return Traced("TooSoon"); }));
    Advance(400);
    loungeSim->SendInfrared(0x10EF);
    ASSERT_TRUE(PassUntil([&] { return Traced("Repeat Key at 600 msec"); }));
    EXPECT_EQ(CCallLog::Count(Call("PlayPressed", zone->ID(), 3)), 2);
    // A gap over 500 ms starts anew; an event key raises its event.
    Advance(501);
    loungeSim->SendInfrared(0x48B7);
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains("RegisterEvent(" + std::to_string(lounge->ID()) + ", 2258, 0)"); }));
    EXPECT_TRUE(Traced("NewKey or DelayKey"));
    // Volume up from 98 stops at 100 and shows it.
    lounge->SetVolume(98);
    Advance(501);
    loungeSim->SendInfrared(0x807F);
    ASSERT_TRUE(PassUntil([&] { return loungeSim->GainLevel() == 100; }));
    EXPECT_EQ(lounge->RequestedVolume(), 100);
    // The study's player is no zone's source: the notice; brightness cycles 15, 16, 17, 18, 15.
    for (int expected : {15, 16, 17, 18, 15}) {
        Advance(501);
        studySim->SendInfrared(0x04FB);
        ASSERT_TRUE(PassUntil([&] { return study->Brightness() == expected; }));
    }
    Advance(501);
    studySim->SendInfrared(0x10EF);
    ASSERT_TRUE(RunUntil([&] { return studySim->TextScreen().line1 == "This player is not selected as the"; }, 30));
    // Power off on the lounge: the display goes dark (65535).
    Advance(501);
    loungeSim->SendInfrared(0x40BF);
    ASSERT_TRUE(PassUntil([&] { return loungeSim->LastBrightness() == 65535; }));
    EXPECT_TRUE(CCallLog::Contains("RegisterEvent(" + std::to_string(lounge->ID()) + ", 2274, 0)"));
    EXPECT_FALSE(lounge->PowerOn());
}

TEST_F(SqueezeBoxTest, BadInputIsDroppedOrClosesTheConnectionAndThePlayerIsPromptedBack) {
    ConnectBoth();
    // An unknown message is drained; status, farewell and response are taken.
    loungeSim->SendMessage("ZZZZ", std::vector<std::uint8_t>(100, 7));
    loungeSim->SendStatus("STMt");
    loungeSim->SendBye();
    ASSERT_TRUE(PassUntil([&] { return Traced("RECV: BYE!") && Traced("an unknown message \"ZZZZ\""); }));
    EXPECT_TRUE(lounge->HasControl());
    // A full key queue is reported and emptied first.
    for (int i = 0; i < 101; ++i) loungeSim->SendInfrared(0x1234);
    ASSERT_TRUE(CommUntil([&] { return TraceCount("IRCODE 1234") == 101; }));
    EXPECT_TRUE(Asserted("squeezebox", 3198));
    EXPECT_EQ(lounge->NQueuedKeys(), 1);
    // An oversized message closes the connections.
    loungeSim->SendRaw({'S', 'T', 'A', 'T', 0, 0, 0x08, 0x00});
    ASSERT_TRUE(PassUntil([&] { return !lounge->HasControl(); }));
    EXPECT_TRUE(Traced("Wrong Size in RX Packet"));
    // Closed for more than 10 s and no prompt in 20 s: the server's reply calls the player back.
    ASSERT_TRUE(qmtest::WaitUntil([&] { return loungeSim->ControlClosedByServer(); }, 5000));
    Advance(20001);
    ASSERT_TRUE(PassUntil([&] { return lounge->HasControl(); }));
    EXPECT_GE(loungeSim->Prompts(), 1);
    EXPECT_TRUE(Traced("ERROR: SqueezeBox Not Connected"));
    // A player that drops its connection and stays silent: the study goes on.
    studySim->answerPrompts = false;
    studySim->DropControl();
    ASSERT_TRUE(PassUntil([&] { return !study->HasControl(); }));
    EXPECT_TRUE(Traced("RX error waiting for Packet"));
    EXPECT_TRUE(lounge->HasControl());
}

}  // namespace
