// The zone operations as frames, and the zone status frames as zone state.
#include <gtest/gtest.h>

#include "mzcfixture.h"

namespace {

TEST_F(MZCTest, VolumeStepsAndAttenuation) {
    struct Case {
        int percent, steps, attenuation;
    };
    for (const Case c : {Case{0, 0, 80}, {29, 18, 44}, {30, 19, 43}, {100, 62, 0}}) {
        EXPECT_EQ(CSpeakerCraftMZC::VolumeSteps(c.percent), c.steps) << c.percent;
        EXPECT_EQ(CSpeakerCraftMZC::Attenuation(c.percent), c.attenuation) << c.percent;
    }
}

// Nothing goes without ready bytes, so the queue shows what superseding left.
TEST_F(MZCTest, ANewerFrameSupersedesOnlyTheZonesQueuedFrameOfTheSameKind) {
    Start(CSpeakerCraftMZC::kMZC88, false);
    Sim([](auto& s) { return s.answering = false; });
    mzc->SetZoneVolume(ZoneAt(1), 100);
    mzc->SetMute(ZoneAt(1), 1);
    mzc->SetZoneVolume(ZoneAt(2), 100);
    mzc->SetZoneVolume(ZoneAt(1), 0);  // replaces the first volume only
    mzc->SetMute(ZoneAt(1), 0);        // a mute removes nothing
    mzc->AdjustSound(ZoneAt(1), 0, 50);
    mzc->AdjustSound(ZoneAt(1), 0, 100);
    mzc->AdjustSound(ZoneAt(1), 1, 0);  // a treble leaves the bass
    EXPECT_EQ(mzc->QueuedFrames(), 6);
    for (int i = 0; i < 6; ++i) {
        clock.Advance(601);
        Report("\x11");
    }
    ASSERT_TRUE(TookFrames(6));
    EXPECT_EQ(Frames(), (std::vector<Bytes>{Framed({0x57, 0, 0, 4, 80, 1}), Framed({0x57, 0, 0, 5, 0, 2}),
                                            Framed({0x57, 0, 0, 5, 80, 1}), Framed({0x57, 0, 0, 3, 80, 1}),
                                            Framed({0xA4, 1, 0, 6}), Framed({0xA4, 1, 1, 0xFA})}));
}

TEST_F(MZCTest, ToneInSteps) {
    Start();
    for (const auto& [percent, steps] : {std::pair{50, 0}, {100, 6}, {0, -6}}) {
        const std::size_t mark = FrameCount();
        EXPECT_EQ(mzc->AdjustSound(ZoneAt(0), 0, percent), 1);
        ASSERT_TRUE(TookFrames(mark + 1));
        EXPECT_EQ(Frames()[mark], Framed({0xA4, 0, 0, static_cast<std::uint8_t>(steps)})) << percent;
    }
    EXPECT_EQ(mzc->AdjustSound(ZoneAt(0), 2, 50), 0);
}

TEST_F(MZCTest, SourceOnOffAndCommandsByZoneAndUnit) {
    Start(10058);  // MZC-64, two units of four zones
    EXPECT_EQ(mzc->SetActiveSource(ZoneAt(5), mzc->Source(2)), 1);
    ASSERT_TRUE(TookFrames(2));
    EXPECT_EQ(Frames()[1], Framed({0xA3, 5, 2}));
    ASSERT_TRUE(PassUntil([&] { return ZoneAt(5)->IsOn(); }));
    ZoneAt(5)->RegisterCurrentSource(mzc->Source(2)->ID());
    struct Case {
        int index;
        Bytes frame;
    };
    for (const Case& c : {Case{0, {0x52, 5, 0, 2, 0}}, {8, {0x52, 5, 0, 2, 9}}, {41, {0x52, 5, 0, 2, 45}},
                          {42, {0xA2, 1, 5}}, {45, {0x56, 0, 0, 0, 0xFF, 5}}, {46, {0x49, 0, 0, 0, 0xFE, 5}},
                          {51, {0x4C, 0, 1, 1, 1}}}) {
        const std::size_t mark = FrameCount();
        EXPECT_EQ(mzc->ExecuteCommand(ZoneAt(5), c.index), 1) << c.index;
        ASSERT_TRUE(TookFrames(mark + 1)) << c.index;
        EXPECT_EQ(Frames()[mark], Framed(c.frame)) << c.index;
    }
    // Tuner commands need a tuner input: "IN 3" takes none.
    const std::size_t mark = FrameCount();
    EXPECT_EQ(mzc->ExecuteCommand(ZoneAt(5), 52), 0);
    EXPECT_EQ(mzc->ExecuteCommand(ZoneAt(6), 0), 0);  // no source
    EXPECT_EQ(mzc->ZoneCommand(ZoneAt(5), 5051, 0, 0), 2);
    ASSERT_TRUE(TookFrames(mark + 1));
    EXPECT_EQ(Frames()[mark], Framed({0xA1, 5}));
    EXPECT_EQ(mzc->ZoneCommand(nullptr, 5051, 0, 0), 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(speakercraft, 384)"));
}

TEST_F(MZCTest, TypedPresetDigitsRecallATunerPreset) {
    Start();
    ZoneAt(0)->RegisterCurrentSource(mzc->Source(1)->ID());
    std::size_t mark = FrameCount();
    for (const int code : {1451, 1450, 1462}) mzc->SystemCommand(ZoneAt(0), code);
    ASSERT_TRUE(TookFrames(mark + 1));
    EXPECT_EQ(Frames()[mark], Framed({0x62, 1, 0, 9}));  // preset 10
    // 1 then 1 makes 11, past 10: the number starts again at 1.
    mark = FrameCount();
    for (const int code : {1451, 1451, 1462}) mzc->SystemCommand(ZoneAt(0), code);
    ASSERT_TRUE(TookFrames(mark + 1));
    EXPECT_EQ(Frames()[mark], Framed({0x62, 1, 0, 0}));
    // A digit more than 3 s after the last starts again too.
    mark = FrameCount();
    mzc->SystemCommand(ZoneAt(0), 1451);
    clock.Advance(3001);
    mzc->SystemCommand(ZoneAt(0), 1452);
    mzc->SystemCommand(ZoneAt(0), 1462);
    ASSERT_TRUE(TookFrames(mark + 1));
    EXPECT_EQ(Frames()[mark], Framed({0x62, 1, 0, 1}));
    mark = FrameCount();
    mzc->SystemCommand(ZoneAt(0), 1480);
    ASSERT_TRUE(TookFrames(mark + 1));
    EXPECT_EQ(Frames()[mark], Framed({0x63, 1, 6}));
}

TEST_F(MZCTest, AllZonesOffGoesTwicePausedWithoutHoldingTheCaller) {
    Start();
    for (const int z : {1, 3}) ZoneAt(z)->RegisterIsOn(1, 1);
    EXPECT_EQ(mzc->ExecuteGlobalCommand(0), 1);
    ASSERT_TRUE(TookFrames(2));
    Passes(20);
    EXPECT_EQ(FrameCount(), 2u);  // the pause after the first round
    clock.Advance(500);
    ASSERT_TRUE(TookFrames(4));
    EXPECT_EQ(Frames()[3], Framed({0xA1, 3}));
    EXPECT_EQ(mzc->ExecuteGlobalCommand(1), 0);
}

TEST_F(MZCTest, ZoneStatusRegistersPowerSourceVolumeMuteAndTone) {
    Start();
    const auto status = [](int zone, int flags, int source, int percent, int bass, int treble, int device) {
        return qmtest::MZCController::Frame({0x20, static_cast<std::uint8_t>(zone), 0, static_cast<std::uint8_t>(flags),
                                             static_cast<std::uint8_t>(source), static_cast<std::uint8_t>(percent),
                                             static_cast<std::uint8_t>(bass), static_cast<std::uint8_t>(treble),
                                             static_cast<std::uint8_t>(device)});
    };
    Feed(status(0, 0x03, 2, 40, 4, 0xFC, 30));
    CAudioZone* zone = ZoneAt(0);
    EXPECT_TRUE(zone->IsOn());
    EXPECT_EQ(zone->ActiveSourceID(), mzc->Source(2)->ID());
    EXPECT_EQ(zone->GetUIVolume(), 40);
    EXPECT_TRUE(zone->MuteState());
    EXPECT_EQ(zone->SoundAttrib(0), 66);
    EXPECT_EQ(zone->SoundAttrib(1), 34);

    // Within 1500 ms of a selection for the zone its source is not taken; within 500 ms of a
    // volume command the volume is not, and within 800 ms of a tone command the tone is not.
    mzc->SetActiveSource(zone, mzc->Source(4));
    mzc->SetZoneVolume(zone, 80);
    mzc->AdjustSound(zone, 0, 50);
    Feed(status(0, 0x02, 3, 70, 8, 0xFC, 20));
    EXPECT_EQ(zone->ActiveSourceID(), mzc->Source(2)->ID());
    EXPECT_EQ(zone->GetUIVolume(), 40);
    EXPECT_EQ(zone->SoundAttrib(0), 66);
    EXPECT_FALSE(zone->MuteState());
    clock.Advance(1501);
    Feed(status(0, 0x02, 3, 70, 8, 0xFC, 20));
    EXPECT_EQ(zone->ActiveSourceID(), mzc->Source(3)->ID());
    EXPECT_EQ(zone->GetUIVolume(), 70);
    EXPECT_EQ(zone->SoundAttrib(0), 82);

    // Off: the source is remembered for the next turn-on.
    Feed(status(0, 0x00, 3, 70, 8, 0xFC, 20));
    EXPECT_FALSE(zone->IsOn());
    EXPECT_EQ(zone->m_nSavedSourceIndex, 3);
    EXPECT_EQ(mzc->ProcessMessage(reinterpret_cast<const std::uint8_t*>(status(40, 2, 0, 0, 0, 0, 0).data()), 12), 0);
}

}  // namespace
