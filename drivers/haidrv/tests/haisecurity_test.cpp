// The security component on the simulated controller: its commands, what the replies and events
// make of the partitions, zones and faults, the names, and the setup cache across a restart.
#include "haifixture.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/house/eventserver.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::HAIOmniSimulator;

// Drives the security component from both sides: through its own calls, checking the commands that
// reach the simulated controller, and through changes in the controller, checking what the polls
// and events make of them. CommandsFor brackets one action, so just that action's commands are
// compared. SetController changes the simulator under its lock, and NextStatus then waits until a
// poll has carried the change over. Several tests set the controller's state and queue the
// matching event together, since polls go on and must not contradict the event.
class HAISecurityTest : public qmtest::HAITest {
protected:
    // The commands the controller took for what the test did.
    std::vector<std::string> CommandsFor(const std::function<void()>& act) {
        // Sets aside what was recorded earlier, so that an empty result really means the action
        // sent nothing.
        Taken();
        act();
        EXPECT_TRUE(Settle());
        return Commands();
    }
    void SetController(const std::function<void(HAIOmniSimulator&)>& change) {
        auto lock = sim.Lock();
        change(sim);
    }
    // Until the next status poll has been answered.
    bool NextStatus() {
        Taken();
        return Drive([&] {
            // Looks for the request for status points 177 to 215, which is the range of the model
            // with 176 zones. With another model's range this line would not turn up and the wait
            // would fail.
            for (const std::string& line : Lines())
                if (line == "21 177 215") return Idle();
            return false;
        });
    }
};

TEST_F(HAISecurityTest, ArmsAndDisarmsWithTheUserTheCodeTableGivesAndSendsNothingForOthers) {
    StartLearned();
    using V = std::vector<std::string>;
    // The command is 48 plus the arming mode, followed by the user number and the area: mode 3
    // gives 51, and code 1234 belongs to user 1.
    EXPECT_EQ(CommandsFor([&] { EXPECT_TRUE(alarm->ArmPartition(Area(1), 3, "1234")); }), V{"51 1 1"});
    // The controller armed area 1 and says so in an event.
    ASSERT_TRUE(Drive([&] { return Area(1)->HasState(CSecPartition::kArmed) && Area(1)->ArmingMode() == 3; }));
    EXPECT_EQ(CommandsFor([&] { EXPECT_TRUE(alarm->DisarmPartition(Area(2), "4321")); }), V{"48 3 2"});
    // Stopping an alarm sends the same command as disarming: 48, which is mode 0.
    EXPECT_EQ(CommandsFor([&] { EXPECT_TRUE(alarm->StopAlarmPartition(Area(1), "4321")); }), V{"48 3 1"});
    // A code must match whole: 123 and 12345 fail although 1234 is a user's code.
    for (const char* code : {"0000", "9999", "5678", "123", "12345"})
        EXPECT_EQ(CommandsFor([&] { EXPECT_FALSE(alarm->DisarmPartition(Area(1), code)); }), V{}) << code;
    EXPECT_EQ(CommandsFor([&] { EXPECT_FALSE(alarm->ArmPartition(Area(1), -1, "1234")); }), V{});
    EXPECT_EQ(CommandsFor([&] { EXPECT_FALSE(alarm->ArmPartition(Area(1), 7, "1234")); }), V{});
    EXPECT_TRUE(qmtest::PluginCoreTest::Asserted(".\\haii.cpp", 2640));
    // No code is given here, and the command carries user 1; mode 0 below is refused, so this call
    // cannot be used to disarm.
    EXPECT_EQ(CommandsFor([&] { EXPECT_TRUE(alarm->AutoArmPartition(Area(2), 2)); }), V{"50 1 2"});
    EXPECT_EQ(CommandsFor([&] { EXPECT_FALSE(alarm->AutoArmPartition(Area(2), 0)); }), V{});
    EXPECT_EQ(CommandsFor([&] { alarm->BypassZone(Area(1), ZoneNumber(2)); }), V{"4 1 2"});
    EXPECT_EQ(CommandsFor([&] { alarm->UnbypassZone(Area(1), ZoneNumber(2)); }), V{"5 1 2"});
    // Macros are addressed by the button's id, while the command carries its number at the
    // controller: the entry at index 1 is button 2.
    const int button = alarm->Buttons()[1].id;
    EXPECT_TRUE(alarm->HasMacro(button));
    EXPECT_TRUE(alarm->MacroName(button) == "Movie Time S");
    EXPECT_EQ(CommandsFor([&] { EXPECT_TRUE(alarm->ExecuteMacro(button)); }), V{"7 0 2"});
    EXPECT_FALSE(alarm->ExecuteMacro(button + 1000));
}

TEST_F(HAISecurityTest, FollowsZonesAreasTroublesAndTemperaturesFromThePolls) {
    StartLearned();
    SetController([](HAIOmniSimulator& c) {
        c.zones[1].status = 0x01;  // faulted
        c.zones[2].status = 0x22;  // trouble, bypassed
        c.zones[3].status = 0x05;  // alarm
        // areaModes counts from 0 and zones from 1, so this is area 2 while zones[2] above is zone
        // 2.
        c.areaModes[1] = 2;
        // Index 2 is area 2 in the first of four blocks of eight that start at 1, and gives that
        // area's fire state. Index 0 and the points past the blocks (33, 34 and 38) account for
        // the four faults expected below.
        c.statusPoints = {{0, 0x01}, {2, 0x02}, {1 + 4 * 8, 0x02}, {1 + 4 * 8 + 1, 0x02}, {1 + 4 * 8 + 5, 0x02}};
        c.zones[5].temperature = 255;
    });
    ASSERT_TRUE(NextStatus());
    EXPECT_TRUE(ZoneNumber(1)->Faulted());
    CSecZone* two = ZoneNumber(2);
    EXPECT_FALSE(two->Faulted());
    EXPECT_TRUE(two->DataReady());
    EXPECT_TRUE(two->Bypassed());
    EXPECT_TRUE(two->Trouble());
    EXPECT_TRUE(ZoneNumber(3)->Alarm());
    // Area 1: a faulted zone, not ready; area 2: a zone in alarm while the area is not.
    EXPECT_TRUE(Area(1)->HasState(CSecPartition::kReadyToo));
    EXPECT_FALSE(Area(1)->HasState(CSecPartition::kReady));
    // A zone alarm in an armed area that is not itself in alarm is taken as the entry delay, hence
    // this state without kAlarm.
    EXPECT_TRUE(Area(2)->HasState(CSecPartition::kEntryDelay));
    EXPECT_FALSE(Area(2)->HasState(CSecPartition::kAlarm));
    EXPECT_TRUE(Area(2)->HasState(CSecPartition::kArmed));
    EXPECT_EQ(Area(2)->ArmingMode(), 2);
    EXPECT_TRUE(Area(2)->HasState(CSecPartition::kFire));
    std::vector<std::string> faults;
    for (const CQMString& fault : alarm->Faults()) faults.push_back(HAIText(fault));
    EXPECT_EQ(faults, (std::vector<std::string>{"Freeze Alarm", "Battery Low", "AC Power Failure", "Fuse Trouble"}));

    // Temperatures: raw 255 is 190 °F, raw 0 leaves the value; the humidity zone's goes as such.
    ASSERT_TRUE(Drive([&] { return ZoneNumber(5)->UserData32() == 190; }));
    EXPECT_TRUE(alarm->NumericZone(ZoneNumber(5)));
    EXPECT_TRUE(alarm->NumericZone(ZoneNumber(6)));
    EXPECT_FALSE(alarm->NumericZone(ZoneNumber(1)));
    EXPECT_EQ(alarm->NumericZoneValue(ZoneNumber(6)), 41);
    EXPECT_TRUE(CCallLog::Contains("RegisterOutsideTemp(" + std::to_string(ZoneNumber(5)->ID()) + ", 190)"));
    EXPECT_TRUE(CCallLog::Contains("RegisterOutsideHumidity(" + std::to_string(ZoneNumber(6)->ID()) + ", 41)"));
    EXPECT_EQ(CHVACServer::LastOutsideHumidity(), 41);
    SetController([](HAIOmniSimulator& c) { c.zones[5].temperature = 0; });
    // Makes the next temperature poll due. Without it the raw 0 might not have been read yet, and
    // the unchanged 190 would prove nothing.
    Advance(CHAIInterface::kTemperaturePollMs);
    ASSERT_TRUE(NextStatus());
    EXPECT_EQ(ZoneNumber(5)->UserData32(), 190);
}

TEST_F(HAISecurityTest, EventsRestoreAndFaultZonesArmAreasAndRunButtons) {
    StartLearned();
    // Queues the events under the lock, then drives until the controller's queue is empty and the
    // link has settled. The lock is taken afresh at each look, so the simulator can work in
    // between.
    const auto events = [&](const std::vector<std::pair<std::uint8_t, std::uint8_t>>& list) {
        SetController([&](HAIOmniSimulator& c) {
            for (const auto& [high, low] : list) c.Event(high, low);
        });
        return Drive([&] {
            auto lock = sim.Lock();
            return sim.events.empty();
        }) && Settle();
    };
    // The controller's zone status says the same as its events.
    SetController([](HAIOmniSimulator& c) { c.zones[2].status = 0x01; });
    // The high byte is the kind and the low byte the zone: 0x06 faults zone 2, and 0x04 further
    // down restores it.
    ASSERT_TRUE(events({{0x06, 0x02}}));
    EXPECT_TRUE(ZoneNumber(2)->Faulted());
    SetController([](HAIOmniSimulator& c) {
        c.zones[2].status = 0;
        c.areaModes[0] = 3;
    });
    // In 0x31 the upper digit is the mode and the lower the area: mode 3, area 1. Setting bit 0x80
    // makes it 0xB1, the same arming with the exit delay running, and 0x01 is mode 0, disarmed.
    ASSERT_TRUE(events({{0x04, 0x02}, {0x31, 0x00}}));
    EXPECT_FALSE(ZoneNumber(2)->Faulted());
    EXPECT_TRUE(Area(1)->HasState(CSecPartition::kArmed));
    EXPECT_EQ(Area(1)->ArmingMode(), 3);
    EXPECT_FALSE(Area(1)->HasState(CSecPartition::kExitDelay));
    ASSERT_TRUE(events({{0xB1, 0x00}}));
    EXPECT_TRUE(Area(1)->HasState(CSecPartition::kExitDelay));
    SetController([](HAIOmniSimulator& c) { c.areaModes[0] = 0; });
    ASSERT_TRUE(events({{0x01, 0x00}}));
    EXPECT_FALSE(Area(1)->HasState(CSecPartition::kArmed | CSecPartition::kExitDelay));
    // The controller's status point of area 2 shows the emergency as well.
    SetController([](HAIOmniSimulator& c) { c.statusPoints[2] = 0x02; });
    ASSERT_TRUE(events({{0x02, 0x22}}));
    EXPECT_TRUE(Area(2)->HasState(CSecPartition::kAlarm));
    EXPECT_TRUE(Area(2)->HasState(CSecPartition::kFire));
    // A button run at the controller is the button's event.
    ASSERT_TRUE(events({{0x00, 0x01}}));
    // A high byte of 0 with a low byte of 1 is button 1, which is entry 0 of the list; the event
    // is registered under its id.
    const int button = alarm->Buttons()[0].id;
    EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kEvent, button, CHAISecurity::kButtonEvent));
    EXPECT_TRUE(CCallLog::Contains("RegisterEvent(" + std::to_string(button) + ", " + std::to_string(CHAISecurity::kButtonEvent) + ", 0)"));
}

TEST_F(HAISecurityTest, NamesMakeZonesOnceButtonsKeepTheirFirstElevenCharactersAndMessagesStay) {
    StartLearned();
    // Feeds one name record, with the text filled with zeros to length + 1 bytes. The padding has
    // to be exact, because the total length decides whether the number is read as one byte or two.
    const auto name = [&](int type, std::vector<std::uint8_t> number, const std::string& text, int length) {
        std::vector<std::uint8_t> data{static_cast<std::uint8_t>(type)};
        data.insert(data.end(), number.begin(), number.end());
        std::string padded = text;
        padded.resize(static_cast<std::size_t>(length) + 1, '\0');
        data.insert(data.end(), padded.begin(), padded.end());
        Feed(HAIOmniSimulator::Frame(11, data));
    };
    name(1, {9}, "Attic", 15);        // L = 19, one-byte number
    name(1, {0, 10}, "Cellar", 15);   // L = 20, two-byte number
    name(1, {1}, "Renamed Door", 15);  // has a name already
    ASSERT_NE(ZoneNumber(9), nullptr);
    ASSERT_NE(ZoneNumber(10), nullptr);
    EXPECT_TRUE(ZoneNumber(9)->Name() == "Attic");
    EXPECT_TRUE(ZoneNumber(10)->Name() == "Cellar");
    EXPECT_TRUE(ZoneNumber(10)->AlwaysBypassable());
    EXPECT_TRUE(ZoneNumber(1)->Name() == "Front Door");

    // The first eleven characters equal those of the present name, so the twelfth, X, changes
    // nothing. Movie Night differs within the eleven and replaces it.
    name(3, {2}, "Movie Time X", 12);
    EXPECT_EQ(alarm->Buttons()[1].name, "Movie Time S");
    name(3, {2}, "Movie Night", 12);
    EXPECT_EQ(alarm->Buttons()[1].name, "Movie Night");
    name(7, {1}, "Goodbye", 15);
    EXPECT_EQ(alarm->Messages()[0].name, "Hello");
    const std::size_t zones = static_cast<std::size_t>(alarm->NZones());
    int before = 0;
    {
        auto lock = sim.Lock();
        before = sim.Count("5");
    }
    // Records of types 4 and 5 are taken without making a zone.
    name(4, {1}, "Code", 12);
    name(5, {1}, "Area", 12);
    EXPECT_EQ(static_cast<std::size_t>(alarm->NZones()), zones);
    // Every record is acknowledged.
    Taken();
    ASSERT_TRUE(Settle());
    // Eight records were fed: three zones, two buttons, a message and these last two. The
    // comparison allows for acknowledges of other messages in the meantime.
    EXPECT_TRUE(sim.WaitUntil([&] { return sim.Count("5") >= before + 8; }));
}

TEST_F(HAISecurityTest, TheCacheGivesZonesTheirAreasAtStartAndTheCodesComeFromTheControllerAgain) {
    StartLearned();
    // Saved before the core stops, since the restart below has nothing else to learn from.
    ASSERT_EQ(system->SaveData(), 1);
    StopCore();

    // The restarted link reads the cache before it polls: the areas and zone types are known,
    // the codes are not until the controller has sent its setup once more.
    SetController([](HAIOmniSimulator& c) { c.silent = true; });
    // With the controller silent, whatever is known after this start came from the cache. The
    // wrapper is needed because a fatal failure inside Start would end just Start, not the test.
    ASSERT_NO_FATAL_FAILURE(Start(false));
    EXPECT_EQ(link->Model(), 16);
    ASSERT_NE(ZoneNumber(5), nullptr);
    EXPECT_TRUE(alarm->NumericZone(ZoneNumber(5)));
    EXPECT_EQ(link->FindUser("1234", 1), -1);
    EXPECT_FALSE(alarm->ArmPartition(Area(1), 3, "1234"));
    // The trace may still hold lines from the first start, so the counts are compared instead of
    // looking for the text.
    const int uploads = TraceCount("Setup Data Complete!"), names = TraceCount("Name Data End");
    SetController([](HAIOmniSimulator& c) { c.silent = false; });
    ASSERT_TRUE(Drive([&] { return TraceCount("Setup Data Complete!") > uploads && Idle(); })) << TraceLog();
    // The setup was uploaded again but the names were not: those from the cache are enough.
    EXPECT_EQ(TraceCount("Name Data End"), names);
    EXPECT_EQ(link->FindUser("1234", 1), 1);
}

TEST_F(HAISecurityTest, AnOmniLtPutsEveryZoneInAreaOne) {
    SetUpController();
    // Changed before Start, so that the link meets this model from its first exchange.
    SetController([](HAIOmniSimulator& c) {
        c.modelCode = 10;
        c.areas = -1;
    });
    Start();
    ASSERT_TRUE(Drive([&] { return Traced("Setup Data Complete!") && Idle(); })) << TraceLog();
    EXPECT_TRUE(Traced("HAI Type HMS 800 -> Omni LT"));
    ASSERT_EQ(alarm->NPartitions(), 1);
    // Zone 3 belongs to area 2 in the poll test above; here it has to be in area 1 and in no
    // other.
    EXPECT_TRUE(ZoneNumber(3)->IsInPartitionExclusive(Area(1)->ID()));
    EXPECT_EQ(link->FindUser("4321", 1), 3);
}

}  // namespace
