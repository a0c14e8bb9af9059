// The CAV6.6 and E5 zone controllers: the core's operations as RNET messages on the simulated
// bus, their numbering and their polls.
#include <gtest/gtest.h>

#include "rnetfixture.h"
#include "varkel/audio/audiosource.h"
#include "varkel/house/eventserver.h"
#include "varkel/audio/tablayoutmanager.h"

namespace {

using qmtest::RNETBus;

class CAV66Test : public RNETTest {
protected:
    // Tests on this fixture use the house that Start() sets up without arguments; the numbering
    // tests below pass their own.
    void SetUp() override { Start(); }
};

TEST_F(CAV66Test, VolumeGoesAsAnEscapedLevelEvent) {
    const std::size_t mark = Mark();
    ASSERT_EQ(controller->SetZoneVolume(Zone(2), 50), 1);
    Settle();
    const auto sent = Since(mark);
    ASSERT_EQ(sent.size(), 1u);
    // The level travels as half the percentage: 50 goes as 0x19, which is 25, and the simulated
    // zone ends up at 25.
    EXPECT_EQ(Inner(sent[0]),
              (Bytes{0x00, 0x00, 0x7F, 0x00, 0x00, 0x70, 0x05, 0x02, 0x02, 0x00, 0x00, 0xDE, 0x00, 0x19, 0x00, 0x02, 0x00,
                     0x01}));
    EXPECT_EQ(BusZone(2).volume, 25);
    EXPECT_EQ(Bus([&] { return bus.badChecksums; }), 0);
    EXPECT_EQ(controller->SetZoneVolume(nullptr, 50), 0);
}

TEST_F(CAV66Test, SoundAdjustmentsBecomeSetDataBytes) {
    struct Case {
        int type, value, data;
    };
    // Types 0 and 1 go in steps of five percent: 100 becomes 20, and 48 becomes 10 because 9.6 is
    // rounded, not cut. A negative value is held at 0. Type 2 is a switch, so 5 becomes 1, and
    // type 7 goes unchanged.
    const Case cases[] = {{0, 100, 20}, {0, -10, 0}, {1, 48, 10}, {2, 5, 1}, {2, 0, 0}, {7, 2, 2}};
    for (const Case& c : cases) {
        const std::size_t mark = Mark();
        ASSERT_EQ(controller->AdjustSound(Zone(1), c.type, c.value), 1);
        Settle();
        const auto sent = Since(mark);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0][13], c.type);
        EXPECT_EQ(sent[0][21], c.data) << c.type << " " << c.value;
        // Eleven characters cover just the name of the call, so its arguments are not compared.
        EXPECT_TRUE(Logged(Call("SoundAttrib", Zone(1)->ID(), c.type).substr(0, 11)));
    }
    EXPECT_EQ(BusZone(1).partyMode, 2);
    EXPECT_EQ(controller->ExecuteCommand(Zone(1), 1), 1);
    Settle();
    EXPECT_EQ(BusZone(1).partyMode, 1);
    EXPECT_EQ(controller->CommandName(2), "Party Mode Master");
    EXPECT_EQ(controller->CommandName(3), "ERROR");
}

TEST_F(CAV66Test, KeypadTextsTakeTwelveCharacters) {
    const std::size_t mark = Mark();
    ASSERT_EQ(controller->ShowTextKeypad(Zone(3), CQMString("ABCDEFGHIJKLMNOPQRST"), 0, 3000, 0), 1);
    Settle();
    const auto sent = Since(mark);
    ASSERT_EQ(sent.size(), 1u);
    const Bytes& m = sent[0];
    ASSERT_EQ(m.size(), 36u);
    EXPECT_EQ(m[18], 1);  // flag 0: the text stays
    // The time goes low byte first in hundredths of a second: 3000 ms become 300, as 44 and 1.
    EXPECT_EQ(m[19] + 256 * m[20], 300);
    // Though twenty characters were given, this byte is zero: the text stops after twelve.
    EXPECT_EQ(m[33], 0);
    EXPECT_EQ(BusZone(3).keypadText, "ABCDEFGHIJKL");
    // A zone whose keypad is in local use, and panel-only texts, send nothing.
    Zone(3)->m_nLocalKeys = 1;
    EXPECT_EQ(controller->ShowTextKeypad(Zone(3), CQMString("X"), 0, 0, 0), 0);
    Zone(3)->m_nLocalKeys = 0;
    EXPECT_EQ(controller->ShowTextKeypad(Zone(3), CQMString("X"), 0, 0, 2), 0);
    Settle();
    // The count since the first mark is still one, which shows that both refused calls sent
    // nothing.
    EXPECT_EQ(Since(mark).size(), 1u);
}

TEST_F(CAV66Test, MuteAndAllZonesAnswerWhetherAMessageWent) {
    const std::size_t mark = Mark();
    // Unmuting a zone that was not muted answers 0, as there is nothing to send.
    EXPECT_EQ(controller->SetMute(Zone(0), 0), 0);
    Settle();
    EXPECT_TRUE(Since(mark).empty());
    EXPECT_EQ(controller->SetMute(Zone(0), 1), 1);
    EXPECT_EQ(controller->ExecuteGlobalCommand(1), 1);
    Settle();
    EXPECT_EQ(BusZone(0).keys, std::vector<int>{13});
    for (int i = 0; i < 6; ++i) EXPECT_EQ(BusZone(i).power, 1) << i;
    EXPECT_EQ(controller->GlobalCommandName(0), "All Zones Off");
}

TEST_F(CAV66Test, TransportAndPowerCommands) {
    struct Case {
        int command;
        int key;
    };
    const Case cases[] = {{5004, 0x67}, {5005, 0x6A}, {5006, 0x6D}, {5007, 0x6E}, {5008, 0x73}, {5009, 0x69},
                          {5011, 0x68}};
    std::vector<int> keys;
    for (const Case& c : cases) {
        ASSERT_EQ(controller->ZoneCommand(Zone(4), c.command, 0, 0), 1);
        keys.push_back(c.key);
        Drain(2);
    }
    EXPECT_EQ(BusZone(4).keys, keys);
    EXPECT_TRUE(Zone(4)->IsOn());
    // The zone is on: "on" sends nothing, nor does a command the controller lacks.
    const std::size_t mark = Mark();
    EXPECT_EQ(controller->ZoneCommand(Zone(4), 5050, 0, 0), 0);
    EXPECT_EQ(controller->ZoneCommand(Zone(4), 5003, 0, 0), 0);
    Settle();
    EXPECT_TRUE(Since(mark).empty());
    // Off toggles the zone's power and remembers its source.
    Zone(4)->RegisterCurrentSource(controller->Source(3)->ID());
    // The source has to be registered before this, since the index 3 expected in
    // m_nSavedSourceIndex is taken when the zone goes off.
    ASSERT_EQ(controller->ZoneCommand(Zone(4), 5051, 0, 0), 1);
    Drain(2);
    EXPECT_EQ(Since(mark).size(), 1u);
    EXPECT_EQ(Since(mark)[0][12], 0x6C);
    EXPECT_FALSE(Zone(4)->IsOn());
    EXPECT_EQ(Zone(4)->m_nSavedSourceIndex, 3);
    // A null zone answers 0 and logs an assertion, whose text is matched with its number.
    EXPECT_EQ(controller->ZoneCommand(nullptr, 5008, 0, 0), 0);
    EXPECT_TRUE(Logged("AssertWrap(cav66, 728)"));
}

TEST_F(CAV66Test, RemoteCommandsMapToKeypadKeys) {
    // The pairs follow no fixed offset: 1455 gives key 5 but 1450 gives 10, so several stretches
    // of the commands are sampled.
    const std::pair<int, int> cases[] = {{1450, 10}, {1455, 5}, {1462, 17}, {1471, 19}, {1484, 32}, {1486, 39},
                                         {1499, 52}, {1538, 46}, {1550, 53}, {1572, 75}};
    std::vector<int> keys;
    for (const auto& [command, key] : cases) {
        ASSERT_EQ(controller->SystemCommand(Zone(5), command), 1) << command;
        keys.push_back(key);
    }
    // 1500 lies between mapped commands but has no key. It answers 0, and the key list below shows
    // that nothing went.
    EXPECT_EQ(controller->SystemCommand(Zone(5), 1500), 0);
    Drain(2);
    EXPECT_EQ(BusZone(5).keys, keys);
}

TEST_F(CAV66Test, SourceSelectPowersAnOffZoneUpAndRetriesWhatTheDeviceMissed) {
    CAudioSource* source = controller->Source(2);
    // The core notes the zone's new source before it asks the controller for it.
    Zone(1)->RegisterCurrentSource(source->ID());
    Zone(1)->RegisterVolume(40);
    // The simulated device misses one select, so source 2 below can only come from the retry.
    Bus([&] { return bus.missSelects = 1; });
    const std::size_t mark = Mark();
    ASSERT_EQ(controller->SetActiveSource(Zone(1), source), 1);
    // Fourteen characters reach the opening bracket and the first digit of the id; the arguments
    // after it are not compared.
    EXPECT_TRUE(Logged(Call("RegisterIsOn", Zone(1)->ID(), 1).substr(0, 14)));
    Settle();
    // The select holds everything for 5 s while the zone powers up.
    ASSERT_EQ(Since(mark).size(), 1u);
    EXPECT_EQ(Since(mark)[0][12], 0xC1);
    // One millisecond short of the 5 s hold, so the count must still be one.
    clock.Advance(4999);
    Settle();
    EXPECT_EQ(Since(mark).size(), 1u);
    Drain(40);
    EXPECT_GE(TraceCount("Retrying SetActiveSource()"), 1);
    EXPECT_EQ(BusZone(1).source, 2);
    // The volume of 40 registered before the select goes out after it, halved to 20.
    EXPECT_EQ(BusZone(1).volume, 20);
    EXPECT_EQ(controller->SetActiveSource(Zone(1), nullptr), 0);
}

TEST_F(CAV66Test, PollsTheZonesOnATabEveryMinute) {
    const std::size_t mark = Mark();
    // The bus speaks meanwhile, so that the link stays up.
    for (int i = 0; i < 4; ++i) {
        // Four steps of 15001 ms make 60004 ms, just past the minute, with a byte from the bus
        // after each step.
        clock.Advance(15001);
        Report(std::string(1, '\0'));
    }
    Drain(6);
    const auto sent = Since(mark);
    ASSERT_EQ(sent.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(sent[i][11], 0) << i;  // zone 1 only
    // These codes ask for power, source and volume, in that order.
    EXPECT_EQ((std::vector<int>{sent[0][12], sent[1][12], sent[2][12]}), (std::vector<int>{6, 2, 1}));
}

// Controllers numbered in the house, with their zones' logical ids.
class CAV66NumberingTest : public RNETTest {};

TEST_F(CAV66NumberingTest, ZonesCountOnFromTheControllerNumber) {
    Start(R"({ "name": "CAV", "type": 10083, "link": "RNET", "address": 2 },
             { "name": "ZXP", "type": 10114, "link": "RNET", "address": 3 },
             { "name": "C6", "type": 10001, "link": "RNET", "address": 2 })");
    auto* zxp = dynamic_cast<CAudioZoneCtlr*>(system->ComponentByName("ZXP"));
    auto* cav = dynamic_cast<CAudioZoneCtlr*>(system->ComponentByName("C6"));
    ASSERT_EQ(controller->NZones(), 8);
    ASSERT_EQ(controller->MaxSources(), 12);
    // Controller 2 of this type starts at (2 - 1) * 8 = 8, so its zones are 8 to 15. The ZXP at
    // address 3 also starts at 8: the ids depend on the type as well as the address and can repeat
    // between controllers.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Zone(i)->LogicalID(), 8 + i);
    ASSERT_EQ(zxp->NZones(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(zxp->Zone(i)->LogicalID(), 8 + i);
    // 8 + 5 = 13. Zones are indexed from 0 while their names count from 1, so index 5 is "Zone 6".
    EXPECT_EQ(cav->Zone(5)->LogicalID(), 13);
    EXPECT_EQ(cav->Zone(5)->Name(), "Zone 6");
    EXPECT_EQ(cav->Source(5)->InputName(), "Source 6");
}

TEST_F(CAV66NumberingTest, AnE5SourceSelectLeavesBeforeThePowerEvent) {
    Start(R"({ "name": "CAV", "type": 10083, "link": "RNET", "address": 1 })");
    // The start-up event and the query for the zone on the tab went; its reply was acknowledged.
    EXPECT_GE(Bus([&] { return bus.acknowledgements; }), 1);
    const std::size_t mark = Mark();
    ASSERT_EQ(controller->SetActiveSource(Zone(3), controller->Source(9)), 1);
    Drain(8);
    const auto sent = Since(mark);
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0][12], 0xC1);
    EXPECT_EQ(sent[0][14], 0x02);  // timestamp 0002 of the E5
    EXPECT_EQ(sent[1][12], 0xDC);
    EXPECT_EQ(BusZone(3).source, 9);
    EXPECT_EQ(BusZone(3).power, 1);
    // An E5 zone's volume carries its zone as the source zone, and is limited to 50.
    ASSERT_EQ(controller->SetZoneVolume(Zone(3), 120), 1);
    Drain(2);
    // Halved like the other volumes, 120 would be 60; the limit holds it at 50, which is 100
    // percent.
    EXPECT_EQ(BusZone(3).volume, 50);
    EXPECT_EQ(Messages().back()[5], 3);
}

TEST_F(CAV66NumberingTest, AnE5AsksForTheZonesPanelsShow) {
    Start(R"({ "name": "CAV", "type": 10114, "link": "RNET", "address": 1 })");
    const std::size_t mark = Mark();
    controller->ClientActivatedZone(Zone(2));
    Settle();
    // The query is not sent at once; advancing the clock by 351 ms releases it.
    EXPECT_TRUE(Since(mark).empty());
    clock.Advance(351);
    Drain(4);
    const auto sent = Since(mark);
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0][7], 0x01);
    EXPECT_EQ(sent[0][11], Zone(2)->LogicalID());
    EXPECT_EQ(sent[0][12], 0x07);
    EXPECT_EQ(sent[1][7], 0x02);  // the acknowledgement of the reply
    EXPECT_TRUE(Logged(Call("RegisterVolume", Zone(2)->ID(), 40)));
}

}  // namespace

namespace {

TEST_F(CAV66NumberingTest, ASavedControllerComesBackWithItsZonesAndMainMenu) {
    const std::string house = R"({ "name": "CAV", "type": 10083, "link": "RNET", "address": 2 })";
    Start(house);
    EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kCommand, controller->ID(), 1573));
    EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kCommand, Zone(0)->ID(), 1320));
    const int zoneId = Zone(3)->ID();
    Zone(3)->SetName(CQMString("Patio"));
    ASSERT_EQ(system->SaveData(), 1);
    StopCore();
    // Without this, registrations left from the first run would satisfy the checks after the
    // restart.
    CEventServer::Clear();
    Start(house);
    // The restored zone must keep its id, as the registrations below are looked up by it.
    EXPECT_EQ(Zone(3)->ID(), zoneId);
    EXPECT_EQ(Zone(3)->Name(), "Patio");
    EXPECT_EQ(Zone(3)->LogicalID(), 11);
    for (int command : {1334, 1335}) EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kCommand, zoneId, command));
    EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kCommand, controller->ID(), 1573));
    // The main menu is on the page although this test reports no menu change from the bus.
    ASSERT_EQ(Zone(3)->KeypadControlList().NControls(), 3);
    EXPECT_EQ(Zone(3)->KeypadControlList().Control(0).m_caption, "Main Menu");
}

}  // namespace
