// The 7100 against its simulator: the connection's query, volumes both ways, source selection
// with power-on, tone stepping, listen modes, zone power, and what bad input does.
#include "parasoundfixture.h"

namespace {

class Parasound7100Test : public ParasoundTest {};

TEST_F(Parasound7100Test, InstallAndTheConnectionQueryRegisterTheDeviceState) {
    EXPECT_TRUE(main->Name() == "Main Zone");
    EXPECT_TRUE(zone2->Name() == "Zone 2");
    EXPECT_EQ(main->LogicalID(), 0);
    EXPECT_EQ(zone2->LogicalID(), 1);
    EXPECT_NE(main->ID(), zone2->ID());
    EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kCommand, main->ID(), 1334));
    EXPECT_TRUE(controller->SourceName(controller->Source(10)) == "Analog 7.1");
    EXPECT_EQ(controller->NInputs(), 11);
    EXPECT_EQ(controller->SoundAdjustmentsAvailable(main), 1);
    EXPECT_EQ(controller->SoundAdjustmentsAvailable(zone2), 0);
    // The device's 46 is 40 % in the main zone and 36 % in zone 2.
    EXPECT_EQ(main->RegisteredVolume(), 40);
    EXPECT_EQ(zone2->RegisteredVolume(), 36);
    EXPECT_TRUE(Logged("RegisterCurrentSource", main, controller->Source(0)->ID()));
    EXPECT_FALSE(main->IsOn());
}

TEST_F(Parasound7100Test, VolumesMapPerZoneAndRepliesRegisterWithinZeroToHundred) {
    struct Case {
        int zone, percent;
        Bytes command;
    };
    const Case cases[] = {{0, 8, Key(0xB4, 0x0E)},  {0, 9, Key(0xB4, 0x0F)}, {0, 0, Key(0xB4, 0x0A)},
                          {0, 100, Key(0xB4, 106)}, {1, 30, Key(0xB6, 40)},  {1, 0, Key(0xB6, 10)}};
    for (const Case& c : cases) {
        ASSERT_EQ(controller->SetZoneVolume(controller->Zone(c.zone), c.percent), 1);
        EXPECT_TRUE(Took(c.command)) << c.zone << " " << c.percent;
    }
    // Replies this soon after a volume command are the device catching up.
    CCallLog::Clear();
    ASSERT_TRUE(wire7100->Send(Reply(0xE1, 0x30)));
    Passes(10);
    EXPECT_FALSE(CCallLog::Contains(Call("RegisterVolume", main->ID(), 42)));

    clock.Advance(501);
    struct Report {
        std::uint8_t code, value;
        CAudioZone* zone;
        int percent;
    };
    const Report reports[] = {{0xE1, 0x0E, main, 8},  {0xE1, 0x05, main, 0},   {0xE1, 0x0D, main, 6},
                              {0xE1, 0x78, main, 100}, {0xE8, 0x05, zone2, 0}, {0xE8, 0x3C, zone2, 50}};
    for (const Report& r : reports) {
        CCallLog::Clear();
        ASSERT_TRUE(wire7100->Send(Reply(r.code, r.value)));
        EXPECT_TRUE(PassUntil([&] { return Logged("RegisterVolume", r.zone, r.percent); }))
            << std::hex << int(r.code) << " " << int(r.value);
    }
}

TEST_F(Parasound7100Test, AVolumeBringsTheDevicesMuteInLineWithTheZonesFirst) {
    // The zone muted while the device is not: the mute goes out in place of the volume.
    zone2->RegisterMute(1);
    ASSERT_EQ(controller->SetZoneVolume(zone2, 50), 1);
    ASSERT_TRUE(Took(Key(0x9E)));
    ASSERT_TRUE(PassUntil([&] { return Sim7100([](auto& s) { return s.zones[1].muted; }); }));
    Passes(10);
    EXPECT_EQ(Count7100(Key(0xB6, 60)), 0);
    // The device muted (it says so) while the zone is not: unmute, then the volume.
    ASSERT_TRUE(wire7100->Send(Reply(0xE2, 1)));
    ASSERT_TRUE(PassUntil([&] { return main->MuteState() == 1; }));
    main->RegisterMute(0);
    ASSERT_EQ(controller->SetZoneVolume(main, 50), 1);
    ASSERT_TRUE(Took(Key(0xB4, 56)));
    const auto commands = Sim7100([](auto& s) { return s.commands; });
    EXPECT_EQ(commands.at(commands.size() - 2), Key(0x21));
}

TEST_F(Parasound7100Test, ANewerVolumeOfAZoneReplacesTheQueuedOne) {
    controller->SetZoneVolume(main, 20);
    controller->SetZoneVolume(zone2, 20);
    controller->SetZoneVolume(main, 30);
    ASSERT_TRUE(Took(Key(0xB4, 36)));
    ASSERT_TRUE(Took(Key(0xB6, 30)));
    Passes(10);
    EXPECT_EQ(Count7100(Key(0xB4, 26)), 0);
}

TEST_F(Parasound7100Test, SelectingOnAnOffZonePowersItAndWaitsForTheChosenInput) {
    // The device wakes reporting the input it had (DVD); SAT is reported once it is warm.
    Sim7100([](auto& s) { return s.warmUp = std::chrono::milliseconds(200); });
    CCallLog::Clear();
    CAudioSource* sat = controller->Source(1);
    ASSERT_EQ(controller->SetActiveSource(main, sat), 1);
    ASSERT_TRUE(Took(Key(0x0E)));
    const auto commands = Sim7100([](auto& s) { return s.commands; });
    EXPECT_EQ(commands.at(commands.size() - 2), Key(0x23));
    ASSERT_TRUE(PassUntil([&] { return Logged("RegisterCurrentSource", main, sat->ID()); }));
    EXPECT_FALSE(Logged("RegisterCurrentSource", main, controller->Source(0)->ID()));
    EXPECT_TRUE(main->IsOn());
    EXPECT_EQ(main->SourceChangeBusy(0), 0);
    EXPECT_EQ(TraceCount(". >> Power On, Source Selected"), 1);

    // Zone 2 takes the first six inputs only, with keys of its own.
    EXPECT_EQ(controller->SetActiveSource(zone2, controller->Source(6)), 0);
    ASSERT_EQ(controller->SetActiveSource(zone2, controller->Source(5)), 1);
    ASSERT_TRUE(Took(Key(0x4F)));
    ASSERT_TRUE(PassUntil([&] { return Logged("RegisterCurrentSource", zone2, controller->Source(5)->ID()); }));
    EXPECT_EQ(Count7100(Key(0x05)), 1);
    EXPECT_EQ(Count7100(Key(0x13)) + Count7100(Key(0x13 + 61)), 0);
}

TEST_F(Parasound7100Test, APendingSelectionEndsAfterFiveSecondsOfOtherReplies) {
    Sim7100([](auto& s) { return s.warmUp = std::chrono::hours(1); });
    CCallLog::Clear();
    ASSERT_EQ(controller->SetActiveSource(main, controller->Source(2)), 1);
    ASSERT_TRUE(Took(Key(0x0F)));
    ASSERT_TRUE(wire7100->Send(Reply(0xE3, 0x40)));
    Passes(10);
    EXPECT_EQ(CCallLog::Count("RegisterCurrentSource(" + std::to_string(main->ID())), 0);
    clock.Advance(5000);
    ASSERT_TRUE(wire7100->Send(Reply(0xE3, 0x40)));
    EXPECT_TRUE(PassUntil([&] { return Logged("RegisterCurrentSource", main, controller->Source(10)->ID()); }));
    // An input the house has not configured, or none the device names, registers as none.
    for (std::uint8_t value : {0x05, 0x0B}) {
        CCallLog::Clear();
        ASSERT_TRUE(wire7100->Send(Reply(0xE3, value)));
        EXPECT_TRUE(PassUntil([&] { return Logged("RegisterCurrentSource", main, -1); })) << int(value);
    }
}

TEST_F(Parasound7100Test, ToneStepsOneKeyPerReplyAndRegistersOnceAtRest) {
    EXPECT_EQ(controller->AdjustSound(zone2, 0, 100), 0);
    EXPECT_EQ(controller->AdjustSound(main, 2, 100), 0);
    CCallLog::Clear();
    ASSERT_EQ(controller->AdjustSound(main, 0, 100), 1);
    ASSERT_TRUE(PassUntil([&] { return Sim7100([](auto& s) { return s.bass; }) == 24; }));
    Passes(20);
    EXPECT_EQ(Count7100(Key(0x44)), 12);
    EXPECT_EQ(CCallLog::Count("SoundAttrib(" + std::to_string(main->ID())), 0);
    // A second request while the steps run only moves the target.
    ASSERT_EQ(controller->AdjustSound(main, 0, 88), 1);
    Passes(10);
    EXPECT_EQ(Count7100(Key(0x45)), 0);

    clock.Advance(1001);
    ASSERT_TRUE(wire7100->Send(Reply(0xF3, 24)));
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains("SoundAttrib(" + std::to_string(main->ID()) + ", 0, 98)"); }));
    EXPECT_TRUE(CCallLog::Contains("BroadcastZoneSoundAttribs(" + std::to_string(main->ID()) + ", 0)"));
    EXPECT_GT(TraceCount(". Bass 12 dB (98 pct)"), 0);
    // That reply was at rest: it does not step on toward 22 by itself; the next request does.
    EXPECT_EQ(Count7100(Key(0x45)), 0);
    ASSERT_EQ(controller->AdjustSound(main, 1, 40), 1);
    ASSERT_TRUE(PassUntil([&] { return Sim7100([](auto& s) { return s.treble; }) == 10; }));
    Passes(10);
    EXPECT_EQ(Count7100(Key(0x47)), 2);
}

TEST_F(Parasound7100Test, ListenModesSendTheirKeys) {
    struct Case {
        int option;
        std::uint8_t key;
        int times;
    };
    const Case cases[] = {{0, 0x2A, 1}, {1, 0xA4, 2}, {11, 0xA4, 3}, {16, 0x26, 1}};
    for (const Case& c : cases) {
        ASSERT_EQ(controller->ExecuteListenMode(nullptr, main, 0, c.option), 1);
        EXPECT_TRUE(Took(Key(c.key), c.times)) << c.option;
    }
    EXPECT_EQ(controller->ExecuteListenMode(nullptr, main, 1, 0), 0);
    EXPECT_EQ(controller->ExecuteListenMode(nullptr, main, 0, 17), 0);
    EXPECT_GT(TraceCount("set listen mode: ProLogicII"), 0);
}

TEST_F(Parasound7100Test, ZonePowerCommands) {
    ASSERT_EQ(controller->SetActiveSource(main, controller->Source(5)), 1);
    ASSERT_TRUE(PassUntil([&] { return main->IsOn() && main->ActiveSourceID() == controller->Source(5)->ID(); }));
    ASSERT_EQ(controller->ZoneCommand(main, CAudioZoneCtlr::kCmdZoneOff, 0, 0), 1);
    ASSERT_TRUE(Took(Key(0x22)));
    ASSERT_TRUE(PassUntil([&] { return !main->IsOn(); }));
    EXPECT_EQ(main->m_nSavedSourceIndex, 5);
    // Zone 2 has a source (DVD), so on is the on key alone.
    ASSERT_EQ(controller->ZoneCommand(zone2, CAudioZoneCtlr::kCmdZoneOn, 0, 0), 1);
    ASSERT_TRUE(Took(Key(0x05)));
    ASSERT_TRUE(PassUntil([&] { return zone2->IsOn(); }));
    EXPECT_EQ(controller->ZoneCommand(nullptr, CAudioZoneCtlr::kCmdZoneOn, 0, 0), 0);
    EXPECT_TRUE(CCallLog::Contains(Asserted("parasound7100", 344)));
}

TEST_F(Parasound7100Test, ShortFramesEndTheWaitAndUnknownCodesChangeNothing) {
    wire7100->SetAnswering(false);
    for (int option : {0, 2, 3}) controller->ExecuteListenMode(nullptr, main, 0, option);
    ASSERT_TRUE(Took(Key(0x2A)));
    EXPECT_EQ(port7100->HasCommand(), 0);
    for (const char* frame : {"\xFF", "\x01\xFF"}) {
        EXPECT_EQ(Feed(port7100, frame), 1);
        EXPECT_EQ(port7100->HasCommand(), 1) << int(frame[0]);
        ASSERT_TRUE(port7100->ProcessCommand());
    }
    EXPECT_EQ(port7100->HasCommand(), 0);
    // No reply at all: the wait ends at 600 ms, and nothing is sent again.
    clock.Advance(601);
    EXPECT_EQ(port7100->HasCommand(), 0);
    EXPECT_GT(TraceCount("Command timed out"), 0);
    Passes(10);
    EXPECT_EQ(Count7100(Key(0x2D)), 1);

    CCallLog::Clear();
    EXPECT_EQ(Feed(port7100, std::string("\x77\x01\xFF\xE2", 4)), 1);
    EXPECT_EQ(CCallLog::Entries().size(), 0u);
    // The rest of the mute reply arrives with the next delivery.
    EXPECT_EQ(Feed(port7100, std::string("\x01\xFF", 2)), 1);
    EXPECT_TRUE(Logged("RegisterMute", main, 1));
}

TEST_F(Parasound7100Test, OversizedDeliveriesAndOverflowsAreReported) {
    CCallLog::Clear();
    EXPECT_EQ(Feed(port7100, std::string(128, '\x10')), 0);
    EXPECT_TRUE(CCallLog::Contains(Asserted("parasound7100", 613)));
    EXPECT_EQ(Feed(port7100, std::string(100, '\x10')), 1);
    EXPECT_FALSE(CCallLog::Contains(Asserted("parasound7100", 619)));
    // This would fill the buffer: it starts over, so the reply that leads it is whole.
    EXPECT_EQ(Feed(port7100, Reply(0xE2, 1) + std::string(25, '\x10')), 1);
    EXPECT_TRUE(CCallLog::Contains(Asserted("parasound7100", 619)));
    EXPECT_TRUE(Logged("RegisterMute", main, 1));
}

}  // namespace
