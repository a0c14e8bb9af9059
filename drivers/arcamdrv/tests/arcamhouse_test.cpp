// The house end to end: the core loads the plug-in from the house of the three devices, each on
// its own simulator, and the core's zone, tuner and disc operations reach the devices.
#include "arcamfixture.h"

#include "varkel/runtime/calllog.h"

namespace {

class ArcamHouseTest : public ArcamTest {
protected:
    template <typename T>
    T* CoreComponent(const CSystemComponent* component) {
        return dynamic_cast<T*>(system->ComponentByID(component->ID()));
    }
};

TEST_F(ArcamHouseTest, TheCoresOperationsReachEachDeviceAndTheirAnswersRegister) {
    CAudioZoneCtlr* lounge = system->AudioZoneCtlrByID(av8->ID());
    ASSERT_EQ(lounge, av8);
    CAudioZone* zone = lounge->Zone(0);
    lounge->SetActiveSource(zone, lounge->Source(2));
    ASSERT_TRUE(PassUntil([&] { return Av8Lines().size() == 1; }));  // power on holds the line
    clock.Advance(10000);
    lounge->SetZoneVolume(zone, 50);
    ASSERT_TRUE(PassUntil([&] { return zone->ActiveSourceID() == lounge->Source(2)->ID() && zone->RegisteredVolume() == 50; }));
    {
        auto lock = av8Wire.Lock();
        EXPECT_TRUE(av8Sim.zones[0].on);
        EXPECT_EQ(av8Sim.zones[0].input, '3');
        EXPECT_EQ(av8Sim.zones[0].volume, -21);
    }

    CAudioTuner* radio = system->AudioTunerByID(tuner->ID());
    ASSERT_EQ(radio, tuner);
    CAudioZone* cinema = avp->Zone(0);
    radio->TunerAM(cinema);
    radio->SeekUp(cinema);
    ASSERT_TRUE(PassUntil([&] { return radio->Status(CAudioTuner::kStatusAM) == 10100; }));
    {
        auto lock = avpWire.Lock();
        EXPECT_FALSE(avpSim.fm);
        EXPECT_EQ(avpSim.amKHz, 1010);
    }
    EXPECT_EQ(cinema->ActiveSourceID(), avp->Source(7)->ID());

    auto* player = CoreComponent<CDVDPlayer>(dvd);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->ExecuteCommand(1852, 0), 1);
    ASSERT_TRUE(PassUntil([&] {
        auto lock = dvdWire.Lock();
        return dvdSim.playState == '0';
    }));
}

// Saved and read back, the components keep their zones and sources and the tuner its link.
TEST_F(ArcamHouseTest, SavedDataIsReadBackWhenTheHouseIsBuiltAgain) {
    const int av8Zone = av8->Zone(1)->ID();
    const int avpSource = avp->Source(7)->ID();
    ASSERT_TRUE(system->SaveData());
    const std::string house = R"({ "ports": { "COM1": ")" + av8Wire.DevicePath() + R"(", "COM2": ")" +
                              avpWire.DevicePath() + R"(", "COM3": ")" + dvdWire.DevicePath() + R"(" },
  "components": [
    { "name": "Lounge", "type": 10008, "serial": { "port": "COM1" } },
    { "name": "Cinema", "type": 10015, "serial": { "port": "COM2" },
      "sources": [ { "name": "TUNER", "component": "Radio" } ] },
    { "name": "Radio", "type": 11010 },
    { "name": "Player", "type": 18006, "serial": { "port": "COM3" } } ] })";
    CCallLog::Clear();
    ASSERT_TRUE(LoadHouse(QM_ARCAMDRV, house));
    av8 = Get<CARCAM>("Lounge");
    avp = Get<CArcamAVP700>("Cinema");
    tuner = Get<CArcamAVP700Tuner>("Radio");
    ASSERT_TRUE(av8 && avp && tuner);
    EXPECT_EQ(av8->Zone(1)->ID(), av8Zone);
    EXPECT_EQ(avp->Source(7)->ID(), avpSource);
    EXPECT_EQ(avp->LinkedTuner(), tuner);
    EXPECT_TRUE(CCallLog::Contains("CheckCommand(" + std::to_string(avp->Zone(0)->ID()) + ", 1334, 10, 1)"));
    EXPECT_TRUE(CCallLog::Contains("CheckCommand(" + std::to_string(Get<CArcamDVD>("Player")->ID()) + ", 1852, 18, 1)"));
}

// A house that feeds the tuner input from a component it lacks is reported; nothing is linked.
TEST_F(ArcamHouseTest, AFeedingComponentTheHouseLacksIsReported) {
    const std::string house = R"({ "components": [
    { "name": "Cinema", "type": 10015, "sources": [ { "name": "TUNER", "component": "Nobody" } ] } ] })";
    ASSERT_TRUE(LoadHouse(QM_ARCAMDRV, house));
    avp = Get<CArcamAVP700>("Cinema");
    ASSERT_NE(avp, nullptr);
    EXPECT_EQ(avp->LinkedTuner(), nullptr);
    EXPECT_EQ(avp->Source(7)->SysCompID(), CAudioSource::kNoComponent);
    EXPECT_NE(TraceLog().find("the source \"TUNER\" of \"Cinema\" names no component \"Nobody\""), std::string::npos);
}

}  // namespace
