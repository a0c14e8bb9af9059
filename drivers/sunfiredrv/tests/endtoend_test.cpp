// Both generations in one house file, as its owner writes it: the core loads the plug-in, builds
// the links and components the file names, and what the core asks reaches the receivers, while
// their reports come back as state; a receiver that stops answering holds neither its own queue
// nor the other line.
#include <filesystem>

#include "sunfirefixture.h"
#include "varkel/house/house.h"

namespace {

class SunfireHouseTest : public SunfireTest {
protected:
    void SetUp() override {
        root.WriteFile("house.json", House(R"(, "sources": [ { "name": "TUNER" }, { "name": "SIRIUS" } ])"));
        system = std::make_unique<CSystem>();
        CHouse house;
        std::string error;
        ASSERT_TRUE(system->LoadPlugIn(QM_SUNFIREDRV_PLUGIN));
        ASSERT_TRUE(::LoadHouse((root.Path() / "house.json").string(), &house, &error)) << error;
        ASSERT_TRUE(system->BuildHouse(house));
        Start(true);
    }
    std::string Status(const CAudioTuner* t, int id, int value) {
        return "SetStatus(" + std::to_string(t->ID()) + ", " + std::to_string(id) + ", " + std::to_string(value) + ")";
    }
};

TEST_F(SunfireHouseTest, VolumeSourceAndTuningReachTheReceiversAndTheirReportsRegister) {
    CAudioZone* main = receiver->Zone(0);
    CAudioZone* second401 = receiver401->Zone(1);
    ASSERT_EQ(receiver->SetZoneVolume(main, 45), 1);
    ASSERT_EQ(receiver->SetActiveSource(main, receiver->Source(9)), 1);
    tuner->TunerOn();
    ASSERT_EQ(tuner->TuneTo(1015, 0, nullptr), 1);
    ASSERT_EQ(receiver401->SetZoneVolume(second401, 30), 1);
    ASSERT_EQ(receiver401->SetActiveSource(receiver401->Zone(0), receiver401->Source(10)), 1);
    sirius->TunerOn();
    ASSERT_EQ(sirius->TuneTo(20, 0, nullptr), 1);

    EXPECT_TRUE(Logged(Call("RegisterCurrentSource", main->ID(), receiver->Source(9)->ID())));
    EXPECT_TRUE(Logged(Status(tuner, 3103, 1015)));
    EXPECT_TRUE(Logged(Call("RegisterCurrentSource", receiver401->Zone(0)->ID(), receiver401->Source(10)->ID())));
    EXPECT_TRUE(Logged(Status(sirius, 3105, 20)));
    clock.Advance(300);  // the channel change's gap
    EXPECT_TRUE(Logged(Status(tuner401, 3103, 1015)));  // asked for as the zone switched to the tuner
    EXPECT_TRUE(PassUntil([&] { return sirius->m_strStation == "Classic Rock"; }));
    EXPECT_EQ(tgr3.With([](auto& s) { return s.zones[0].volume; }), 450);
    EXPECT_EQ(tgr401.With([](auto& s) { return s.zones[1].volume; }), 300);
    EXPECT_EQ(tgr3.With([](auto& s) { return s.fmFrequency; }), 10150);

    // Once the panels' own changes have settled, the receivers' readings are taken.
    clock.Advance(2100);
    tgr3.FrontPanel({"VOLAB0520"});
    tgr401.FrontPanel({"2VOLMAB0250"});
    EXPECT_TRUE(Logged(Call("RegisterVolume", main->ID(), 52)));
    EXPECT_TRUE(Logged(Call("RegisterVolume", second401->ID(), 25)));
}

TEST_F(SunfireHouseTest, ASilentReceiverTimesOutEachCommandAndTheQueueGoesOn) {
    tgr3.SetSilent(true);
    CAudioZone* main = receiver->Zone(0);
    receiver->SetMute(main, 1);
    receiver->SetZoneVolume(main, 20);
    receiver->ExecuteCommand(main, 1);
    ASSERT_TRUE(Took(tgr3, "MUTON"));
    // The other line is not held up by this one.
    receiver401->SetMute(receiver401->Zone(0), 1);
    EXPECT_TRUE(Logged(Call("RegisterMute", receiver401->Zone(0)->ID(), 1)));
    for (const char* next : {"VOLAB0200", "OSDUP"}) {
        clock.Advance(600);
        EXPECT_TRUE(Took(tgr3, next)) << next;
    }
    EXPECT_TRUE(Traced("Command timed out"));
    tgr3.SetSilent(false);
    clock.Advance(600);
    receiver->SetMute(main, 0);
    EXPECT_TRUE(Logged(Call("RegisterMute", main->ID(), 0)));
}

}  // namespace
