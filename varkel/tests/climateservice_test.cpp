// The climate service on the core in step mode and the fake clock: the test plug-in's thermostats
// (a heat-and-cool one, "Hall", and a single-set-point one, "Bedroom"), a panel's client link, and
// the schedule runner of the core's idle pass.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <tuple>

#include "common/qmmsg.h"
#include "common/qmtime.h"
#include "corefixture.h"
#include "varkel/panels/climateservice.h"
#include "varkel/panels/clientlink.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/climate/hvacsystem_coolheat.h"
#include "varkel/climate/hvacsystem_humidstat.h"
#include "varkel/climate/hvacsystem_singlesp.h"
#include "varkel/runtime/serverhost.h"

namespace {

// Drives the climate service with no network: a test hands records straight to the service's
// Answer and reads the replies from the client link's output. What reaches a thermostat's driver
// shows in the test plug-in's call log; what a panel would see shows in the records received.
// Reading the output empties it, so a check covers just the records since the last read. The fake
// clock moves a minute at a time with an idle pass after each step, and that pass runs the
// schedules. kSink is the sender that requests carry and that status records pushed later bring
// back.
constexpr std::int16_t kSink = 41;

// Sender and id are copied out of the header, so a test can compare them without touching the
// message's read position.
struct Record {
    std::int16_t sender;
    std::int16_t id;
    std::unique_ptr<CQMMSG> msg;
};

class ClimateServiceTest : public CoreTest {
protected:
    // The order counts: the house must exist before its thermostats can be looked up, and the
    // clock stands at 7:00 before the first idle pass. The temperature format is static and
    // outlives a test, so it is set again here. Hall starts in state 1 (heat) with set points 68
    // and 78, which the status checks expect as 6800 and 7800.
    void SetUp() override {
        CHVACServer::SetTemperatureFormat(0);
        ASSERT_TRUE(Build(House()));
        SetTime(7, 0);
        system->StartStepping();
        hall = Component<CHVACSystem_CoolHeat>("Hall");
        bedroom = Component<CHVACSystem_SingleSP>("Bedroom");
        ASSERT_TRUE(hall && bedroom);
        hall->RegisterHVACState(1);
        hall->RegisterHeatSetpoint(CTemp(0, 68, 0));
        hall->RegisterCoolSetpoint(CTemp(0, 78, 0));
        CServerHost::AddClient(&link.Client());
        system->IdlePass();
    }
    // The link is a member of the fixture, while the server host's client list is static. The link
    // must leave both the service and that list before it is destroyed, or they would keep a
    // pointer to it.
    void TearDown() override {
        service.ClientGone(&link.Client());
        CServerHost::RemoveClient(&link.Client());
    }
    // SetUp calls this, so a derived fixture changes the house by overriding it alone. Tests that
    // load the core a second time call it too, to get the same house with its saved data.
    virtual std::string House() {
        return R"({ "components": [ { "name": "Hall", "type": 92001 }, { "name": "Bedroom", "type": 92002 } ] })";
    }
    // Monday, 14 December 2026, at the time given.
    void SetTime(int hour, int minute) {
        // Day of week 1 is Monday, counted from Sunday as 0, and has to agree with the date.
        platform::SystemTime t;
        t.wYear = 2026, t.wMonth = 12, t.wDay = 14, t.wDayOfWeek = 1, t.wHour = static_cast<std::uint16_t>(hour);
        t.wMinute = static_cast<std::uint16_t>(minute);
        clock.SetLocalTime(t);
    }
    // Runs one idle pass per minute instead of one jump, so the schedule runner meets each period
    // start in turn. PassMinutes(90) from 7:00 ends at 8:30 after 90 passes.
    void PassMinutes(int minutes) {
        for (int i = 0; i < minutes; ++i) {
            Advance(60 * 1000);
            system->IdlePass();
        }
    }

    // The values go in as 32-bit integers in the order given. An empty list makes a record with no
    // data, which the tests use for one that is cut short. The answer is in the link's output when
    // this returns.
    void Send(std::int16_t sender, std::int16_t id, std::vector<std::int32_t> values) {
        CQMMSG record(sender, id);
        for (std::int32_t value : values) record.PutInt(value);
        service.Answer(link, record);
    }
    // For records that hold more than integers, such as a schedule with its byte fields.
    void SendRecord(CQMMSG& record) { service.Answer(link, record); }
    // Everything the panel was sent since the last call.
    std::vector<Record> Received() {
        std::vector<Record> records;
        const std::vector<std::uint8_t> bytes = link.TakeOutput();
        // Records lie end to end: an 8-byte header, then nDataSize bytes. A record with 48 data
        // bytes at offset 0 puts the next header at 56. The loop ends when fewer than 8 bytes are
        // left.
        for (std::size_t at = 0; at + 8 <= bytes.size();) {
            QMT_HEADER header;
            std::memcpy(&header, bytes.data() + at, 8);
            auto msg = std::make_unique<CQMMSG>(reinterpret_cast<const QMT_HEADER*>(bytes.data() + at));
            // The byte buffer goes away when this method returns, so the list keeps a copy of the
            // message that was built from it.
            records.push_back({header.nSenderID, header.nMessageID, std::make_unique<CQMMSG>(*msg)});
            at += 8 + header.nDataSize;
        }
        return records;
    }
    // The only record of the id among those received, or none.
    std::unique_ptr<CQMMSG> Only(std::int16_t id) {
        // Takes all waiting output, so records of other ids are dropped here and a later
        // Received() does not see them.
        std::unique_ptr<CQMMSG> found;
        int count = 0;
        for (Record& record : Received())
            if (record.id == id) ++count, found = std::move(record.msg);
        // Two records of the same id give null just as none does, so a test that expects one
        // answer also fails on a duplicate.
        return count == 1 ? std::move(found) : nullptr;
    }
    // Reads on from where the last read stopped, so calls can be chained through a record. When
    // the data runs out the list is shorter than n, and a comparison then fails by length.
    static std::vector<std::int32_t> Ints(CQMMSG& record, int n) {
        std::vector<std::int32_t> values;
        std::int32_t value = 0;
        for (int i = 0; i < n && record.GetInt(&value); ++i) values.push_back(value);
        return values;
    }
    // Asking for the status also makes kSink a watcher of the thermostat, so later changes arrive
    // as 2000 records. The twelve values include the id at 0, the state at 1, the hold at 3, room,
    // heat and cool temperatures in hundredths at 4 to 6, humidity values at 8 to 10 and the
    // seconds of a timed hold at 11. 1000000 stands for a reading not yet reported. The list is
    // empty unless exactly one answer came.
    std::vector<std::int32_t> Status(CHVACSystem* thermostat) {
        Send(kSink, 2062, {thermostat->ID()});
        auto status = Only(2063);
        return status ? Ints(*status, 12) : std::vector<std::int32_t>{};
    }
    // Counts driver calls in the plug-in's log by name, thermostat and value. Drivers get whole
    // degrees where records carry hundredths: a 7000 sent is looked up as 70.
    int Calls(const char* name, CHVACSystem* thermostat, int value) { return CCallLog::Count(Call(name, thermostat->ID(), value)); }

    // The starting program with one changed period: Monday to Sunday, 8:00 at heat 66, cool 80.
    CQMMSG ChangedSchedule(CHVACSystem* thermostat, int periodsPerDay = 4, int heatAtEight = 6600) {
        CQMMSG save(kSink, 2080);
        // After the thermostat's id come the same five values that open the 2079 answer: one week
        // map, its periods per day, one day group and the group's weekday bits, 0x7F being all
        // seven.
        for (std::int32_t value : {thermostat->ID(), 1, 1, periodsPerDay, 1, 0x7F}) save.PutInt(value);
        // Minutes after midnight: 6:00, 8:00, 18:00 and 22:00.
        const std::int32_t starts[] = {360, 480, 1080, 1320};
        for (int p = 0; p < periodsPerDay; ++p) {
            save.PutInt(starts[p % 4]);
            // Cool comes before heat, both in hundredths of a degree. Period 1, at 8:00, is the
            // one that differs, so a driver call with 66 or 80 can come from no other period.
            save.PutInt(p == 1 ? 8000 : 7800);
            save.PutInt(p == 1 ? heatAtEight : 6800);
            save.PutByte(255);
            save.PutByte(0);
        }
        return save;
    }
    // gtest's ASSERT macros need a void function, and a failure here leaves only this helper, not
    // the test. Reading the 2081 answer also drops any notices the save sent along with it.
    void SaveSchedule(CHVACSystem* thermostat) {
        CQMMSG save = ChangedSchedule(thermostat);
        SendRecord(save);
        ASSERT_NE(Only(2081), nullptr);
    }

    CClimateService service;
    CLoginAccounts accounts;
    // Declared after accounts because its constructor takes them. The record handler does nothing,
    // since the tests call the service themselves.
    CClientLink link{7, accounts, [](CClientLink&, CQMMSG&) {}, 0};
    // Looked up in the built core by name; a test that builds the house again must look it up
    // again before using it.
    CHVACSystem_CoolHeat* hall = nullptr;
    CHVACSystem_SingleSP* bedroom = nullptr;
};

TEST_F(ClimateServiceTest, ListsTheThermostatsForTheTabAndTheTable) {
    Send(kSink, 2010, {0});
    auto tab = Only(2011);
    ASSERT_NE(tab, nullptr);
    // The fourth value is the number of thermostats; the list follows with id and name, Hall first
    // as in the house text.
    EXPECT_EQ(Ints(*tab, 5), (std::vector<std::int32_t>{0, 0, 0x7fff, 2, hall->ID()}));
    CQMString name;
    ASSERT_TRUE(tab->GetString(name));
    EXPECT_EQ(name, CQMString("Hall"));
    Send(kSink, 2010, {1});
    auto table = Only(2011);
    ASSERT_NE(table, nullptr);
    // The table's answer has no such head and begins with the number of thermostats.
    EXPECT_EQ(Ints(*table, 1), std::vector<std::int32_t>{2});
    CHVACServer::SetTemperatureFormat(3);
    Send(kSink, 2006, {});
    auto format = Only(2007);
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(Ints(*format, 1), std::vector<std::int32_t>{3});
    // The format is shared by all thermostats and tests of the process, so it is put back.
    CHVACServer::SetTemperatureFormat(0);
}

TEST_F(ClimateServiceTest, TheConfigurationOffersTheModesAndFansOfTheThermostatsKind) {
    // Walks the 2015 record field by field: five integers, two labels, the set-point types with
    // seven integers each, then the list of modes and the list of fans. A field skipped wrongly
    // would shift all that follow. Each entry becomes "name:value", and a "|" closes each list, so
    // an empty fan list still shows.
    const auto modes = [&](CHVACSystem* thermostat) {
        Send(kSink, 2014, {thermostat->ID()});
        auto config = Only(2015);
        std::vector<std::string> names;
        if (!config) return names;
        Ints(*config, 5);
        CQMString text;
        config->GetString(text), config->GetString(text);
        std::int32_t types = 0;
        config->GetInt(&types);
        for (int t = 0; t < types; ++t) config->GetString(text), Ints(*config, 7);
        for (int list = 0; list < 2; ++list) {
            std::int32_t count = 0;
            config->GetInt(&count);
            for (int m = 0; m < count; ++m) {
                config->GetString(text);
                const auto values = Ints(*config, 2);
                text.ConvertTochar();
                names.push_back(std::string(static_cast<const char*>(text)) + ":" + std::to_string(values[0]));
            }
            names.push_back("|");
        }
        return names;
    };
    // With no flags set, Hall offers neither emergency heat nor auto, and no fan choice at all.
    // The flags below add modes 2 and 4 at their places in the list.
    EXPECT_EQ(modes(hall), (std::vector<std::string>{"Off:0", "Heat:1", "Cool:3", "|", "|"}));
    hall->SetHVACFlags(CHVACSystem::kAutoOffered | CHVACSystem::kEmergencyHeat);
    EXPECT_EQ(modes(hall), (std::vector<std::string>{"Off:0", "Heat:1", "Emg.Heat:2", "Cool:3", "Auto:4", "|", "|"}));
    EXPECT_EQ(modes(bedroom), (std::vector<std::string>{"Comfort:7", "Standby:8", "Night:9", "Protection:10", "|", "Auto:0", "Manual:1", "|"}));
    bedroom->SetHVACFlags(CHVACSystem::kThreeFanSpeeds);
    // Three speeds replace Manual. The value 1 is then Medium, so its name depends on the flags.
    EXPECT_EQ(modes(bedroom), (std::vector<std::string>{"Comfort:7", "Standby:8", "Night:9", "Protection:10", "|", "Auto:0", "Low:4",
                                                        "Medium:1", "High:3", "|"}));
}

TEST_F(ClimateServiceTest, WatchersHearOfEveryChangeAndOnlyOfChanges) {
    EXPECT_EQ(Status(hall), (std::vector<std::int32_t>{hall->ID(), 1, 0, 0, 1000000, 6800, 7800, 0, 1000000, 1000000, 1000000, 0}));
    hall->RegisterRoomTemp(CTemp(0, 74, 0));
    hall->RegisterHeatRelayOn(1);
    auto received = Received();
    // One record per change: the room temperature, then the heat relay.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].id, 2000);
    EXPECT_EQ(received[0].sender, kSink);
    // The same temperature again is no change, so nothing is sent.
    hall->RegisterRoomTemp(CTemp(0, 74, 0));
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(Status(hall), (std::vector<std::int32_t>{hall->ID(), 1, 0, 0, 7400, 6800, 7800, 2, 1000000, 1000000, 1000000, 0}));
    // A KNX room controller reports its operating mode only this way.
    bedroom->RegisterOperMode(0, 1, 0);
    // The pair shows the mapping: a 1 as second argument gives state 9, which the configuration
    // calls Night, and a 0 gives state 8, Standby.
    EXPECT_EQ(Status(bedroom)[1], 9);
    bedroom->RegisterOperMode(0, 0, 0);
    EXPECT_EQ(Status(bedroom)[1], 8);
    // A panel that goes away leaves every list at once.
    service.ClientGone(&link.Client());
    // Both thermostats had been asked for their status, so both lists held this client before.
    EXPECT_EQ(hall->NSinks(), 0);
    EXPECT_EQ(bedroom->NSinks(), 0);
}

TEST_F(ClimateServiceTest, CommandsWithinTheThermostatsLimitsReachItsDriver) {
    // Makes the panel a watcher. Without this the refusals below would send no status, and the
    // check for silence would prove nothing.
    Status(hall);
    Send(0, 2076, {hall->ID(), 7000});
    Send(0, 2074, {bedroom->ID(), 7200});
    EXPECT_EQ(Calls("HeatSetpoint", hall, 70), 1);
    EXPECT_TRUE(Received().empty());  // the driver's report tells
    // The values are thermostat, state and fan; state 3 is Cool, which Hall offers.
    Send(0, 2072, {hall->ID(), 3, 0});
    EXPECT_EQ(Calls("SetHVACState", hall, 3), 1);

    // What the thermostat does not offer or cannot hold changes nothing and tells the truth again.
    struct Case {
        std::int16_t id;
        std::vector<std::int32_t> values;
    };
    // Each case breaks one rule. 9100 and 3999 lie just outside 4000 to 9000; state 4 (auto) and
    // fan 1 are not offered by Hall; hold 4 is past the last kind, 3; hold times of 14401 and 14
    // seconds are too long and too short.
    for (const Case& c : {Case{2076, {hall->ID(), 9100}}, Case{2074, {hall->ID(), 3999}}, Case{2072, {hall->ID(), 4, 0}},
                          Case{2072, {hall->ID(), 1, 1}}, Case{2070, {hall->ID(), 4}}, Case{2068, {hall->ID(), 14401}},
                          Case{2068, {hall->ID(), 14}}}) {
        Send(0, c.id, c.values);
        auto received = Received();
        // Exactly one status goes back, so a panel that already shows the refused value is
        // corrected.
        ASSERT_EQ(received.size(), 1u) << c.id;
        EXPECT_EQ(received[0].id, 2000) << c.id;
    }
    EXPECT_EQ(Calls("HeatSetpoint", hall, 91), 0);
    EXPECT_EQ(Calls("SetHVACState", hall, 4), 0);
    // A lost thermostat is answered from the core's copy; its commands are not taken.
    hall->RegisterHVACState(CHVACSystem::kLost);
    EXPECT_EQ(Status(hall)[1], 5);
    // 71 degrees is within the limits, so only the lost state can stop this command.
    Send(0, 2076, {hall->ID(), 7100});
    EXPECT_EQ(Calls("HeatSetpoint", hall, 71), 0);
    EXPECT_TRUE(Traced("not taken (thermostat lost)"));
}

TEST_F(ClimateServiceTest, RecordsThatNameNothingOrAreCutShortAreRefusedWhereAwaited) {
    // These four requests expect an answer. Each is tried with an id that no thermostat has and
    // then with no data, and both must bring the refusal record 13, or the asker would wait in
    // vain.
    for (std::int16_t id : {2014, 2062, 2078, 2080}) {
        Send(kSink, id, {987654});
        EXPECT_NE(Only(13), nullptr) << id;
        Send(kSink, id, {});
        EXPECT_NE(Only(13), nullptr) << id;
    }
    // List kinds 0 and 1 exist; 2 is the first unknown one.
    Send(kSink, 2010, {2});
    EXPECT_NE(Only(13), nullptr);
    Send(kSink, 15156, {});
    EXPECT_NE(Only(13), nullptr);
    // Commands wait for nothing: ignored, and traced once per record id and client.
    Send(0, 2072, {987654, 1, 0});
    Send(0, 2072, {987654, 1, 0});
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(TraceCount("climate record 2072 names no thermostat"), 1);
}

TEST_F(ClimateServiceTest, TheHistoryControlIsAnsweredWithItsHeadAtOnce) {
    Send(kSink, 15156, {3});
    auto control = Only(15157);
    ASSERT_NE(control, nullptr);
    // Three integers are asked for and two come back, so this also checks that the record has no
    // third.
    EXPECT_EQ(Ints(*control, 3), (std::vector<std::int32_t>{3, 0}));
}

TEST_F(ClimateServiceTest, ASavedScheduleIsKeptAndItsWatchersAreTold) {
    Send(kSink, 2078, {hall->ID()});
    auto starting = Only(2079);
    ASSERT_NE(starting, nullptr);
    // One week map, four periods a day, one group of every weekday: 6:00 at cool 78 and heat 68.
    EXPECT_EQ(Ints(*starting, 8), (std::vector<std::int32_t>{1, 1, 4, 1, 0x7F, 360, 7800, 6800}));
    // The program offered above is only a proposal: asking for it must not make it the active
    // schedule.
    EXPECT_EQ(hall->ActiveSchedule(), nullptr);

    Send(0, 2028, {kSink + 1});
    SaveSchedule(hall);
    ASSERT_NE(hall->ActiveSchedule(), nullptr);
    // Setpoint(1) is the 8:00 period, and day 3 is covered by the group of all weekdays. The cast
    // relies on Hall being a heat-and-cool thermostat.
    EXPECT_EQ(static_cast<CHVACSetpoint_CoolHeat*>(hall->ActiveSchedule()->ProgramByDay(3)->Setpoint(1))->HeatSetpoint().T(0, 0), 66);
    // SaveSchedule has already read away what the save itself sent, so the change is announced
    // once more to see its notices alone.
    hall->ScheduleChanged();
    std::vector<std::int16_t> notices;
    for (Record& record : Received()) notices.push_back(record.id);
    EXPECT_EQ(notices, (std::vector<std::int16_t>{2004, 2001}));

    // A save that fails its check is refused whole.
    for (CQMMSG bad : {ChangedSchedule(hall, 3), ChangedSchedule(hall, 4, 9500)}) {
        SendRecord(bad);
        EXPECT_NE(Only(13), nullptr);
    }
    EXPECT_EQ(static_cast<CHVACSetpoint_CoolHeat*>(hall->ActiveSchedule()->ProgramByDay(3)->Setpoint(1))->HeatSetpoint().T(0, 0), 66);
    EXPECT_TRUE(CCallLog::Contains("NotifyWrite()"));
}

TEST_F(ClimateServiceTest, WithoutASavedScheduleTheCoreChangesNoSetPoint) {
    // Compared with a count taken first, so calls made earlier do not matter. The text matches
    // heat, cool and humidity set points alike.
    const int before = CCallLog::Count("Setpoint(");
    // Runs from 7:00 to 8:30, past the 8:00 start in the program that is offered but not saved.
    PassMinutes(90);
    EXPECT_EQ(CCallLog::Count("Setpoint("), before);
}

TEST_F(ClimateServiceTest, ThePeriodThatComesIntoForceIsAppliedOnceUnlessHeld) {
    SaveSchedule(hall);
    PassMinutes(59);
    EXPECT_EQ(Calls("HeatSetpoint", hall, 66), 0);  // 6:00's period was in force when it was saved
    // 7:59 becomes 8:01, so the 8:00 start lies within these two passes.
    PassMinutes(2);
    EXPECT_EQ(Calls("HeatSetpoint", hall, 66), 1);
    EXPECT_EQ(Calls("CoolSetpoint", hall, 80), 1);
    // Passes at 8:02 and later find the same period in force and must not send it again, which
    // would undo a change made by hand.
    PassMinutes(30);
    EXPECT_EQ(Calls("HeatSetpoint", hall, 66), 1);

    // Held: 18:00 passes without its period; a temporary hold ends at the next one.
    Send(0, 2070, {hall->ID(), 1});
    EXPECT_EQ(Calls("HVACCommand", hall, 1), 1);
    // Goes from 8:31 to 18:31. The 18:00 period has heat 68, so a count of 0 for that value shows
    // that the hold kept it back.
    PassMinutes(10 * 60);
    EXPECT_EQ(CCallLog::Count("HeatSetpoint(" + std::to_string(hall->ID()) + ", 68)"), 0);
    Send(0, 2070, {hall->ID(), 2});
    // Goes from 18:31 to 22:31. The 22:00 start ends the temporary hold and is itself applied.
    PassMinutes(4 * 60);
    EXPECT_EQ(hall->GetState().programState, 0);
    EXPECT_EQ(Calls("HeatSetpoint", hall, 68), 1);  // 22:00's period
}

TEST_F(ClimateServiceTest, ATimedHoldEndsAfterItsTimeWithThePeriodInForce) {
    SaveSchedule(hall);
    // The length goes first, in seconds, and hold 3 then starts with it: 600 left at 7:00, 300
    // after five minutes, none at 7:10.
    Send(0, 2068, {hall->ID(), 600});
    Send(0, 2070, {hall->ID(), 3});
    auto status = Status(hall);
    EXPECT_EQ(status[3], 3);
    EXPECT_EQ(status[11], 600);
    PassMinutes(5);
    EXPECT_EQ(Status(hall)[11], 300);
    PassMinutes(5);
    EXPECT_EQ(hall->GetState().programState, 0);
    EXPECT_EQ(Calls("HeatSetpoint", hall, 68), 1);  // 6:00's period, in force at 7:10
}

// Only Hall's setting differs, so the inherited SetUp and helpers serve unchanged.
class OwnScheduleTest : public ClimateServiceTest {
    std::string House() override {
        return R"({ "components": [ { "name": "Hall", "type": 92001, "settings": { "own schedule": "1" } },
                                    { "name": "Bedroom", "type": 92002 } ] })";
    }
};

TEST_F(OwnScheduleTest, AThermostatThatKeepsItsOwnScheduleIsLeftAlone) {
    // The save is still accepted and answered; what must not happen is that the core runs it.
    // Without the setting, the same steps give one call with 66 at 8:00.
    SaveSchedule(hall);
    PassMinutes(90);
    EXPECT_EQ(Calls("HeatSetpoint", hall, 66), 0);
}

TEST_F(ClimateServiceTest, SchedulesAndTheHoldTimeAreSavedWithTheThermostat) {
    SaveSchedule(hall);
    Send(0, 2068, {hall->ID(), 900});
    ASSERT_TRUE(system->SaveData());
    // The second build reads back what SaveData wrote, so the checks after it see stored data and
    // not the first core's objects.
    ASSERT_TRUE(Build(House()));
    hall = Component<CHVACSystem_CoolHeat>("Hall");
    ASSERT_NE(hall->ActiveSchedule(), nullptr);
    EXPECT_EQ(static_cast<CHVACSetpoint_CoolHeat*>(hall->ActiveSchedule()->ProgramByDay(6)->Setpoint(1))->HeatSetpoint().T(0, 0), 66);
    EXPECT_EQ(hall->TempHoldTime(), 900);
}

// Saved schedules whose set point lies outside every limit are damage: reported, and the
// thermostat offers the starting program and runs none, as one that never had a schedule.
TEST_F(ClimateServiceTest, DamagedSavedSchedulesAreReportedAndTheStartingProgramIsOffered) {
    // 65 degrees is a valid set point, so the save is accepted, and it occurs nowhere else in the
    // program, so its bytes can be found in the file.
    CQMMSG save = ChangedSchedule(hall, 4, 6500);
    SendRecord(save);
    ASSERT_NE(Only(2081), nullptr);
    ASSERT_TRUE(system->SaveData());
    // Must come before the file is edited: a save on stopping afterwards would overwrite the
    // damage.
    StopCore();  // a core that stops saves what it has
    std::string saved = root.ReadFile("house.dat");
    const std::int32_t heat = 6500, damaged = 9900;  // 99 degrees: above the highest set point
    const std::string heatBytes(reinterpret_cast<const char*>(&heat), sizeof heat);  // the file is little-endian, as this machine
    const std::size_t at = saved.find(heatBytes);
    ASSERT_NE(at, std::string::npos);
    // A second match would leave it open which of the two is the set point.
    ASSERT_EQ(saved.find(heatBytes, at + 1), std::string::npos);
    // The replacement has the same length, so everything behind it keeps its place and the set
    // point is the only damage.
    saved.replace(at, sizeof damaged, reinterpret_cast<const char*>(&damaged), sizeof damaged);
    root.WriteFile("house.dat", saved);

    ASSERT_TRUE(Build(House()));
    system->StartStepping();
    hall = Component<CHVACSystem_CoolHeat>("Hall");
    EXPECT_TRUE(Traced("thermostat " + std::to_string(hall->ID()) + ": its saved schedules are damaged"));
    Send(kSink, 2078, {hall->ID()});
    auto offered = Only(2079);
    ASSERT_NE(offered, nullptr);
    // One week map, four periods, one group of every day; 6:00, then 8:00 at the starting 68.
    EXPECT_EQ(Ints(*offered, 8), (std::vector<std::int32_t>{1, 1, 4, 1, 0x7F, 360, 7800, 6800}));
    std::uint8_t fan = 0, spare = 0;
    // Each period ends with two bytes; they must be read before the next period's integers.
    offered->GetBYTE(&fan), offered->GetBYTE(&spare);
    EXPECT_EQ(Ints(*offered, 3), (std::vector<std::int32_t>{480, 7800, 6800}));
    // Crosses 8:00 with two passes. The offered program has heat 68 there, so a call with 68 would
    // mean that it is being run.
    SetTime(7, 59);
    PassMinutes(2);
    EXPECT_EQ(Calls("HeatSetpoint", hall, 68), 0);
}

// A humidity thermostat ("Cellar") beside the heat-and-cool one.
class HumidStatTest : public ClimateServiceTest {
protected:
    void SetUp() override {
        // The base builds the house, so Cellar can be looked up only after it.
        ClimateServiceTest::SetUp();
        cellar = Component<CHVACSystem_HumidStat>("Cellar");
        ASSERT_NE(cellar, nullptr);
        cellar->RegisterHVACState(3);
    }
    std::string House() override {
        return R"({ "components": [ { "name": "Hall", "type": 92001 }, { "name": "Bedroom", "type": 92002 },
                                    { "name": "Cellar", "type": 92003 } ] })";
    }
    // The configuration's page features and percent flags, its second label and its set-point
    // types as "name:type:message:minimum:maximum".
    std::vector<std::string> Config(CHVACSystem* thermostat) {
        // Reads the same record as the modes test above, but keeps the head and the set-point
        // types and stops before the mode and fan lists.
        Send(kSink, 2014, {thermostat->ID()});
        auto config = Only(2015);
        std::vector<std::string> found;
        if (!config) return found;
        const auto head = Ints(*config, 5);
        found.push_back(std::to_string(head[2]) + "/" + std::to_string(head[4]));
        CQMString text;
        config->GetString(text), config->GetString(text);
        text.ConvertTochar();
        found.emplace_back(static_cast<const char*>(text));
        std::int32_t types = 0;
        config->GetInt(&types);
        for (int t = 0; t < types; ++t) {
            config->GetString(text);
            const auto values = Ints(*config, 7);
            text.ConvertTochar();
            // Of the seven integers, 0 is the type, 1 the id of the record that sets it, and 5 and
            // 6 the limits.
            found.push_back(std::string(static_cast<const char*>(text)) + ":" + std::to_string(values[0]) + ":" +
                            std::to_string(values[1]) + ":" + std::to_string(values[5]) + ":" + std::to_string(values[6]));
        }
        return found;
    }

    CHVACSystem_HumidStat* cellar = nullptr;
};

TEST_F(HumidStatTest, AHumidityThermostatOffersItsHumidityViewAndBothHumiditySetPoints) {
    // Temperature limits are in hundredths, humidity limits in whole percent. The page features 15
    // differ from Hall's 13 by the bit 2 alone.
    EXPECT_EQ(Config(cellar), (std::vector<std::string>{"15/2", "Humidity", "Cool:1:2074:4000:9000", "Heat:2:2076:4000:9000",
                                                        "De-Humdify:4:2108:0:100", "Humidify:8:2106:0:100"}));
    EXPECT_EQ(Config(hall), (std::vector<std::string>{"13/0", "", "Cool:1:2074:4000:9000", "Heat:2:2076:4000:9000"}));
    // No humidity reported yet: none shown; then the humidity and the set points in whole percent.
    const auto humidities = [&] {
        const auto status = Status(cellar);
        // The size check keeps the iterators inside the list when no status came.
        return status.size() == 12 ? std::vector<std::int32_t>(status.begin() + 8, status.begin() + 11) : std::vector<std::int32_t>{};
    };
    EXPECT_EQ(humidities(), (std::vector<std::int32_t>{1000000, 0, 0}));
    cellar->RegisterHumidity(45);
    cellar->RegisterHumidSetpoint(35);
    cellar->RegisterDehumidSetpoint(55);
    // The order is humidity, dehumidify, humidify; three different values show up any swap.
    EXPECT_EQ(humidities(), (std::vector<std::int32_t>{45, 55, 35}));
}

TEST_F(HumidStatTest, HumiditySetPointsReachTheThermostatsOwnOperations) {
    Status(cellar);
    // Percentages travel as they are, not in hundredths: 40 sent is 40 at the driver.
    Send(0, 2106, {cellar->ID(), 40});
    Send(0, 2108, {cellar->ID(), 60});
    EXPECT_EQ(Calls("HumidSetpoint", cellar, 40), 1);
    EXPECT_EQ(Calls("DehumidSetpoint", cellar, 60), 1);
    EXPECT_TRUE(Received().empty());
    // Beyond a percentage, or to a thermostat without humidity set points: the truth again.
    Status(hall);
    // 101 and -1 are the first values beyond either end of 0 to 100. For Hall, 40 would be a good
    // percentage, so it is the kind of thermostat that refuses it.
    for (const auto& [id, thermostat, percent] : {std::tuple{2106, cellar->ID(), 101}, std::tuple{2108, cellar->ID(), -1},
                                                  std::tuple{2106, hall->ID(), 40}}) {
        Send(0, static_cast<std::int16_t>(id), {thermostat, percent});
        auto received = Received();
        ASSERT_EQ(received.size(), 1u) << id << " " << percent;
        EXPECT_EQ(received[0].id, 2000);
    }
    EXPECT_EQ(Calls("HumidSetpoint", cellar, 101), 0);
    EXPECT_TRUE(Traced("not taken (no humidity set points)"));
}

}  // namespace
