// What the SliMP3 shows and what its remote does, against its simulator: the learned remote's
// events, the power and brightness keys, the zone's keys with their repeat filter, the volume
// keys, and the idle, weather, now-playing and name screens.
#include <gtest/gtest.h>

#include "drivers/logitechdrv/tests/slimp3fixture.h"
#include "varkel/audio/audioserver.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/climate/weatherserver.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::SliMP3Test;

class SliMP3ScreenTest : public SliMP3Test {
protected:
    ~SliMP3ScreenTest() override { CWeatherServer::Instance()->SetCurrentForecast(std::nullopt); }

    std::string Event(int code) { return "RegisterEvent(" + std::to_string(kitchen->ID()) + ", " + std::to_string(code) + ", 0)"; }
    bool Shows(const std::string& line1, const std::string& line2) {
        return PassUntil([&] {
            const auto screen = kitchenSim->CurrentScreen();
            return screen.line1 == line1 && screen.line2 == line2;
        });
    }
    // A remote key, taken by the idle pass.
    void Key(std::uint16_t code) {
        const int before = TraceCount("Processing") + TraceCount("TooSoon");
        kitchenSim->SendInfrared(code);
        ASSERT_TRUE(PassUntil([&] { return TraceCount("Processing") + TraceCount("TooSoon") > before; }));
    }
};

TEST_F(SliMP3ScreenTest, ALearnedRemotesKeysRaiseTheirEventsOnceIn500Ms) {
    ConnectBoth();
    kitchenSim->SendLearnedKey(36);
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(Event(2258)); }));
    Advance(400);
    kitchenSim->SendLearnedKey(36);
    kitchenSim->SendLearnedKey(248);
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(Event(2265)); }));
    EXPECT_EQ(CCallLog::Count(Event(2258)), 1);
    Advance(501);
    kitchenSim->SendLearnedKey(36);
    kitchenSim->SendLearnedKey(1);
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Count(Event(2258)) == 2 && TraceCount("IR CODE 1") == 1; }));
    EXPECT_EQ(kitchen->NQueuedKeys(), 0);
}

TEST_F(SliMP3ScreenTest, PowerAndBrightnessKeysWorkWithoutAZoneAndOtherKeysShowTheNotice) {
    ConnectBoth();
    kitchenSim->SendInfrared(0x40BF);
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(Event(2274)); }));
    ASSERT_TRUE(Shows("", ""));
    EXPECT_FALSE(kitchen->PowerOn());
    kitchenSim->SendInfrared(0x40BF);
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(Event(2273)); }));
    ASSERT_TRUE(Shows("Quillmont", "Kitchen"));
    for (int expected : {1, 2, 3, 0, 1}) {
        kitchenSim->SendInfrared(0x04FB);
        ASSERT_TRUE(PassUntil([&] { return kitchen->Brightness() == expected; })) << expected;
    }
    ASSERT_TRUE(PassUntil([&] { return kitchenSim->CurrentScreen().brightness == 1; }));
    kitchenSim->SendInfrared(0x10EF);
    ASSERT_TRUE(Shows("This player is not selected as the", "active source in any zone."));
}

TEST_F(SliMP3ScreenTest, TheZonesKeysPassTheRepeatFilter) {
    CAudioZone* zone = ListenTo(kitchen);
    ConnectBoth();
    Key(0x10EF);
    EXPECT_TRUE(Logged("PlayPressed", zone, 1));
    // Held: the codes keep coming less than 300 ms apart; the key counts again once 500 ms passed.
    Advance(200);
    Key(0x10EF);
    EXPECT_EQ(TraceCount("TooSoon"), 1);
    Advance(200);
    Key(0x10EF);
    Advance(200);
    Key(0x10EF);
    EXPECT_EQ(CCallLog::Count(Call("PlayPressed", zone->ID(), 1)), 2);
    // Another key is new at once; after a gap the same key is new again.
    Key(0x20DF);
    EXPECT_TRUE(Logged("PausePressed", zone, 1));
    Advance(301);
    Key(0x20DF);
    EXPECT_EQ(CCallLog::Count(Call("PausePressed", zone->ID(), 1)), 2);
    struct Row {
        std::uint16_t code;
        std::string call;
    };
    const std::string id = std::to_string(zone->ID());
    for (const Row& row : {Row{0x38C7, "RepeatPressed(" + id + ", 1)"}, Row{0x58A7, "SearchPressed(" + id + ", 1, 1)"},
                           Row{0x609F, "AddPressed(" + id + ", 1)"}, Row{0x7887, "SearchPressed(" + id + ", 1, 0)"},
                           Row{0x906F, "PrevPressed(" + id + ", 1)"}, Row{0xB04F, "MinusPressed(" + id + ", 1)"},
                           Row{0xD02F, "NextPressed(" + id + ", 1)"}, Row{0xD827, "RandomPressed(" + id + ", 1)"},
                           Row{0xE01F, "PlusPressed(" + id + ", 1)"}}) {
        Key(row.code);
        EXPECT_TRUE(CCallLog::Contains(row.call)) << row.call;
    }
}

TEST_F(SliMP3ScreenTest, TheVolumeKeysStepTheTargetByFiveWithinTheRange) {
    ListenTo(kitchen);
    ConnectBoth();
    kitchen->SetVolume(98);
    Key(0x807F);
    EXPECT_TRUE(CCallLog::Contains(Call("SetVolume", kitchen->ID(), 100)));
    EXPECT_TRUE(CCallLog::Contains("AudioServerChanged(1)"));
    EXPECT_EQ(CAudioServer::Instance()->Changed(), 1);
    ASSERT_TRUE(Shows("Player Volume 100 %", ""));
    std::uint32_t value = 0;
    ASSERT_TRUE(PassUntil([&] { return kitchenSim->DecoderValue("D1:07f8", &value) && value == 0x80000; }));
    kitchen->SetVolume(3);
    Advance(301);
    Key(0x00FF);
    EXPECT_TRUE(CCallLog::Contains(Call("SetVolume", kitchen->ID(), 0)));
    ASSERT_TRUE(Shows("Player Volume 0 %", ""));
}

TEST_F(SliMP3ScreenTest, PowerOffAtTheZonesPlayerStopsItsListAndBlanksTheName) {
    ListenTo(kitchen);
    ConnectBoth();
    kitchenSim->SendInfrared(0x40BF);
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains("PlaylistCommand(" + std::to_string(kitchen->ID()) + ", 5006)"); }));
    ASSERT_TRUE(Shows("", ""));
    // While off every screen is blank; play switches the player on again and says so.
    kitchen->Display(CQMString("not"), CQMString("shown"));
    Passes(5);
    EXPECT_EQ(kitchenSim->CurrentScreen().line1, "");
    // Screens go out on the passes that take no packet: the player answers none of its audio.
    kitchenSim->loseAcks = 1000000;
    Feed(kitchen, Pattern(3000));
    kitchen->PlayerCommand(2003);
    ASSERT_TRUE(PassUntil([&] { return kitchen->PowerOn() && kitchen->State() == CSliMP3::kPlaying; }));
    EXPECT_TRUE(Shows("Playing", ""));
}

TEST_F(SliMP3ScreenTest, TheIdleScreenShowsTheClockAndTheWeatherOnEveryTenth) {
    CWeatherServer::Instance()->SetCurrentForecast(CForecast(CQMString("Sunny and mild")));
    CHVACServer::RegisterOutsideTemp(CTemp(CTemp::kFahrenheit, 64, 0), 1);
    ConnectBoth();
    // The first idle screen came with the hello.
    ASSERT_TRUE(Shows("Sunny and mild", "Current Temp: 64"));
    // Then, with no screen of the core's for 15 s, a new one each second: nine clock pages.
    Advance(14000);
    for (int i = 0; i < 9; ++i) {
        const int sent = kitchenSim->DisplayPackets();
        Advance(1001);
        ASSERT_TRUE(PassUntil([&] {
            return kitchenSim->DisplayPackets() > sent && kitchenSim->CurrentScreen().line1 != "Sunny and mild";
        })) << i;
    }
    CHVACServer::ClearOutside();
    Advance(1001);
    ASSERT_TRUE(Shows("Sunny and mild", "Temp Not Available"));
    // A screen the core asks for stays 15 s.
    kitchen->Display(CQMString("Hello"), CQMString("there"));
    ASSERT_TRUE(Shows("Hello", "there"));
    Advance(14000);
    Passes(10);
    EXPECT_EQ(kitchenSim->CurrentScreen().line1, "Hello");
    Advance(1001);
    ASSERT_TRUE(PassUntil([&] { return kitchenSim->CurrentScreen().line1 != "Hello"; }));
}

TEST_F(SliMP3ScreenTest, TheKeyFifoHoldsAHundredCodesAndStartsAgainWhenFull) {
    std::uint8_t packet[18] = {'i'};
    for (int i = 0; i < 101; ++i) {
        packet[11] = static_cast<std::uint8_t>(i);
        kitchen->TakeDatagram(packet, 18);
        kitchen->ProcessReceivedPacket();
    }
    EXPECT_EQ(kitchen->NQueuedKeys(), 1);
    EXPECT_EQ(kitchen->ProcessReceivedPacket(), 0);
}

}  // namespace
