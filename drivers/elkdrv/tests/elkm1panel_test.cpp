// The panel on the simulated ELK M1: what a connect and a reset ask, what the reports do to the
// partitions, zones, faults, outputs and temperatures, and what the commands send.
#include "elkfixture.h"

#include "varkel/climate/hvacserver.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"

namespace {

using qmtest::ELKM1Simulator;

std::string CodeOf(const std::string& line) { return line.substr(2, 2); }
std::string DataOf(const std::string& line) { return line.substr(4, line.size() - 8); }

std::string Zones(std::size_t at, char state, char others = '2') {
    std::string text(208, others);
    text[at - 1] = state;
    return text;
}

class ELKPanel : public qmtest::ELKTest {};

TEST_F(ELKPanel, AConnectMakesTheOutputModuleOnceAsksTheStatusAndReadsTheLogNewestFirst) {
    {
        auto lock = sim.Lock();
        sim.Log(1158);
        sim.Log(1138);  // the newest: the AC failed and has not come back
    }
    ASSERT_NO_FATAL_FAILURE(Start(false));
    ASSERT_TRUE(Quiet());
    CELKOutput* module = panel->OutputModule();
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(module->Name() == "ELK Output Module");
    EXPECT_EQ(module->ControllerID(), panel->ID());
    EXPECT_EQ(module->NPoints(), 208);
    EXPECT_EQ(CCallLog::Count("AddNewComponent(16, 16004, ELK Output Module, 1)"), 1);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 4u + 512u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(CodeOf(lines[i]), std::vector<std::string>({"zs", "as", "cs", "lw"})[i]);
    for (std::size_t i = 0; i < 512; ++i) {
        EXPECT_EQ(CodeOf(lines[4 + i]), "ld");
        EXPECT_EQ(std::stoi(DataOf(lines[4 + i])), 511 - static_cast<int>(i));
    }
    // Read from the oldest on, the newest entry has the last word.
    ASSERT_EQ(panel->Faults().size(), 1u);
    EXPECT_TRUE(panel->Faults()[0] == "AC FAILURE TROUBLE");

    // The status requests come again once a minute has passed, and not before.
    Taken();
    Advance(CELKM1Controller::kStatusMs - 2000);
    Passes(5);
    EXPECT_TRUE(Lines().empty());
    Advance(2001);
    ASSERT_TRUE(PassUntil([&] { return Lines().size() == 4; }));
    EXPECT_EQ(CodeOf(Lines()[0]), "zs");
    EXPECT_EQ(CodeOf(Lines()[3]), "lw");

    panel->Connected(0);
    panel->Connected(1);
    EXPECT_EQ(CCallLog::Count("AddNewComponent(16, 16004, ELK Output Module, 1)"), 1);
}

TEST_F(ELKPanel, AResetLearnsTheAreasZonesDefinitionsAndNames) {
    ASSERT_NO_FATAL_FAILURE(StartLearned());
    ASSERT_EQ(panel->NPartitions(), 2);
    ASSERT_NE(Area(1), nullptr);
    ASSERT_NE(Area(2), nullptr);
    EXPECT_TRUE(Area(1)->Name() == "Main Floor");
    EXPECT_TRUE(Area(2)->Name() == "Garage");
    EXPECT_EQ(panel->NZones(), 4);
    EXPECT_EQ(ZoneNumber(5), nullptr);  // '0': no zone
    EXPECT_EQ(ZoneNumber(6), nullptr);  // 'S': past the definitions
    const struct {
        int zone;
        const char* name;
        int definition;
        int area;
    } zones[] = {{1, "Front Door", 1, 1}, {2, "Back Door", 3, 1}, {3, "Hall Motion", 5, 1}, {4, "Garage Door", 34, 2}};
    for (const auto& z : zones) {
        CSecZone* zone = ZoneNumber(z.zone);
        ASSERT_NE(zone, nullptr) << z.zone;
        EXPECT_TRUE(zone->Name() == z.name) << z.zone;
        EXPECT_EQ(zone->UserData(), z.definition) << z.zone;
        EXPECT_TRUE(zone->IsInPartitionExclusive(Area(z.area)->ID())) << z.zone;
        EXPECT_TRUE(zone->Bypassable() && zone->AlwaysBypassable());
    }
    // The status that followed: ready, not armed, the link there; zone 3's temperature.
    EXPECT_EQ(Area(1)->State(), CSecPartition::kReady);
    EXPECT_EQ(ZoneNumber(3)->UserData32(), 25);
    EXPECT_EQ(panel->NumericZone(ZoneNumber(3)), 0);

    // A zone that moves to another area leaves the first; a named area the house lacks is made.
    Report("ZP", std::string("2222") + std::string(204, '0'));
    EXPECT_TRUE(ZoneNumber(1)->IsInPartitionExclusive(Area(2)->ID()));
    Report("SD", "01003Upstairs        ");
    ASSERT_NE(Area(3), nullptr);
    EXPECT_TRUE(Area(3)->Name() == "Upstairs");
    Report("SD", "01004                ");
    EXPECT_EQ(Area(4), nullptr);
    Report("SD", "00002Rear Door       ");
    EXPECT_TRUE(ZoneNumber(2)->Name() == "Rear Door");

    // The link drops: every partition is told.
    panel->Connected(0);
    for (int i = 0; i < panel->NPartitions(); ++i) EXPECT_TRUE(panel->Partition(i)->HasState(CSecPartition::kLinkLost)) << i;
}

TEST_F(ELKPanel, TheArmingStatusSetsTheModeAndStateOfEachArea) {
    ASSERT_NO_FATAL_FAILURE(StartLearned());
    const struct {
        char arm, ready, alarm;
        int state, mode;
    } cases[] = {
        {'1', '4', '0', CSecPartition::kArmed, 1},
        {'0', '2', '3', CSecPartition::kReady | CSecPartition::kReadyToo | CSecPartition::kAlarm | CSecPartition::kFire, 1},
        {'6', '3', '1', CSecPartition::kArmed | CSecPartition::kExitDelay | CSecPartition::kEntryDelay, 6},
        {'0', '1', '0', CSecPartition::kReady, 6},
    };
    for (const auto& c : cases) {
        Area(1)->SetState(CSecPartition::kLinkLost);
        Report("AS", std::string(1, c.arm) + "0000000" + c.ready + "0000000" + c.alarm + "0000000");
        EXPECT_EQ(Area(1)->State(), c.state) << c.arm << c.ready << c.alarm;
        EXPECT_EQ(Area(1)->ArmingMode(), c.mode) << c.arm << c.ready << c.alarm;
    }
    // A report of the wrong length changes nothing.
    Report("AS", "100000004000000000000000X");
    Report("AS", "1");
    EXPECT_EQ(Area(1)->State(), CSecPartition::kReady);
}

TEST_F(ELKPanel, ZoneReportsSetFaultedAndBypassed) {
    ASSERT_NO_FATAL_FAILURE(StartLearned());
    Report("ZC", "0019");
    EXPECT_TRUE(ZoneNumber(1)->Faulted());
    EXPECT_FALSE(ZoneNumber(1)->Bypassed());
    Report("ZC", "001E");
    EXPECT_FALSE(ZoneNumber(1)->Faulted());
    EXPECT_TRUE(ZoneNumber(1)->Bypassed());
    Report("ZS", Zones(2, 'A'));
    EXPECT_FALSE(ZoneNumber(1)->Bypassed());
    EXPECT_TRUE(ZoneNumber(2)->Faulted());
    // Zones that do not exist and reports of the wrong length change nothing.
    Report("ZC", "0099");
    EXPECT_EQ(ZoneNumber(9), nullptr);
    Report("ZS", std::string(207, 'A'));
    EXPECT_FALSE(ZoneNumber(1)->Faulted());
    Report("ZC", "00");
    Report("ZC", "xyz9");
    EXPECT_TRUE(ZoneNumber(2)->Faulted());

    // The simulator's own zone change reaches the zone.
    ASSERT_TRUE(sim.Remote("fault 3"));
    ASSERT_TRUE(PassUntil([&] { return ZoneNumber(3)->Faulted(); }));
}

TEST_F(ELKPanel, LogEntriesKeepTheTroublesAsFaults) {
    ASSERT_NO_FATAL_FAILURE(StartLearned());
    const auto faults = [&] {
        std::vector<std::string> texts;
        for (CQMString fault : panel->Faults()) texts.push_back(NarrowText(fault));
        return texts;
    };
    Report("LD", "11380001000000000000000");
    EXPECT_EQ(faults(), std::vector<std::string>({"AC FAILURE TROUBLE"}));
    Report("LD", "11390001000000000000000");
    EXPECT_EQ(faults(), std::vector<std::string>({"AC FAILURE TROUBLE", "LOW BATTERY"}));
    Report("LD", "11580001000000000000000");
    EXPECT_EQ(faults(), std::vector<std::string>({"LOW BATTERY"}));
    Report("LD", "13650001000000000000000");
    Report("LD", "13670001000000000000000");
    EXPECT_TRUE(faults().empty());
    // Other events and short entries leave the list alone.
    Report("LD", "11380001000000000000000");
    Report("LD", "1000");
    Report("LD", "11");
    EXPECT_EQ(faults(), std::vector<std::string>({"AC FAILURE TROUBLE"}));
}

TEST_F(ELKPanel, OutputAndTemperatureReports) {
    ASSERT_NO_FATAL_FAILURE(StartLearned());
    CELKOutput* module = panel->OutputModule();
    ASSERT_NE(module, nullptr);
    Report("CS", "1" + std::string(206, '0') + "1");
    EXPECT_EQ(module->IOByDeviceID(1)->State(), 1);
    EXPECT_EQ(module->IOByDeviceID(2)->State(), 0);
    EXPECT_EQ(module->IOByDeviceID(208)->State(), 1);

    const int hall = ZoneNumber(3)->ID(), front = ZoneNumber(1)->ID();
    CCallLog::Clear();
    Report("LW", std::string(48, '0') + "080" + "000" + "090" + std::string(39, '0'));
    EXPECT_EQ(ZoneNumber(1)->UserData32(), 20);
    EXPECT_EQ(ZoneNumber(3)->UserData32(), 30);
    EXPECT_TRUE(CCallLog::Contains("RegisterNumericChange(" + std::to_string(hall) + ")"));
    EXPECT_TRUE(CCallLog::Contains("RegisterOutsideTemp(" + std::to_string(hall) + ", 30)"));
    Report("LW", std::string(48, '0') + "000" + "000" + "085" + std::string(39, '0'));
    EXPECT_EQ(ZoneNumber(1)->UserData32(), 20);
    EXPECT_EQ(ZoneNumber(3)->UserData32(), 25);
    EXPECT_EQ(CCallLog::Count("RegisterNumericChange(" + std::to_string(front) + ")"), 1);
    EXPECT_EQ(CHVACServer::LastOutsideTemp().T(CTemp::kFahrenheit, 0), 25);
    Report("LW", std::string(48, '0') + "099");
    EXPECT_EQ(ZoneNumber(1)->UserData32(), 20);
}

TEST_F(ELKPanel, ArmingIsSentOnlyWhenTheAreaAllowsItAndOnlyWithACodeOfDigits) {
    ASSERT_NO_FATAL_FAILURE(StartLearned());
    CSecPartition* main = Area(1);
    Taken();
    // Not ready: away and vacation wait; disarm always goes.
    Report("AS", "000000000000000000000000");
    EXPECT_EQ(panel->ArmPartition(main, 1, "1234"), 0);
    EXPECT_EQ(panel->ArmPartition(main, 6, "1234"), 0);
    EXPECT_EQ(panel->DisarmPartition(main, "1234"), 1);
    ASSERT_TRUE(Quiet());
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(CodeOf(Lines()[0]), "a0");
    EXPECT_EQ(DataOf(Lines()[0]), "1001234");
    // The panel's answer made it ready; away goes and comes back armed.
    ASSERT_TRUE(main->HasState(CSecPartition::kReady));
    Taken();
    EXPECT_EQ(panel->ArmPartition(main, 1, "1234"), 1);
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(CodeOf(Lines()[0]), "a1");
    EXPECT_TRUE(main->HasState(CSecPartition::kArmed));
    EXPECT_EQ(main->ArmingMode(), 1);
    EXPECT_EQ(panel->StopAlarmPartition(main, "1234"), 1);
    ASSERT_TRUE(Quiet());
    EXPECT_FALSE(main->HasState(CSecPartition::kArmed));

    // Stay: not with a perimeter zone open, but with only an interior one.
    Report("ZC", "0029");
    EXPECT_EQ(panel->ArmPartition(main, 2, "1234"), 0);
    Report("ZC", "0022");
    Report("ZC", "0039");
    Taken();
    EXPECT_EQ(panel->ArmPartition(main, 2, "1234"), 1);
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(CodeOf(Lines()[0]), "a2");

    // Codes that are not one to six digits send nothing.
    Taken();
    for (const char* code : {"", "12a4", "1234567", "abc", " 1234", "-1"}) EXPECT_EQ(panel->DisarmPartition(main, code), 0) << code;
    EXPECT_EQ(panel->ArmPartition(nullptr, 0, "1234"), 0);
    EXPECT_EQ(panel->ArmPartition(main, 7, "1234"), 0);
    Passes(5);
    EXPECT_TRUE(Lines().empty());

    // Automatic arming uses the login PIN, and only when ready.
    EXPECT_EQ(panel->AutoArmPartition(main, 4), 0);
    EXPECT_EQ(panel->DisarmPartition(main, "4321"), 1);
    ASSERT_TRUE(Quiet());
    Taken();
    EXPECT_EQ(panel->AutoArmPartition(main, 4), 1);
    ASSERT_TRUE(Quiet());
    EXPECT_EQ(CodeOf(Lines()[0]), "a4");
    EXPECT_EQ(DataOf(Lines()[0]), "1004321");
}

TEST_F(ELKPanel, BypassTogglesWithTheLoginPINAndOutputsGoWithoutAReply) {
    ASSERT_NO_FATAL_FAILURE(StartLearned());
    Taken();
    CSecZone* back = ZoneNumber(2);
    EXPECT_EQ(panel->UnbypassZone(Area(1), back), 0);
    EXPECT_EQ(panel->BypassZone(Area(1), back), 1);
    ASSERT_TRUE(Quiet());
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(CodeOf(Lines()[0]), "zb");
    EXPECT_EQ(DataOf(Lines()[0]), "0021004321");
    ASSERT_TRUE(PassUntil([&] { return back->Bypassed(); }));
    EXPECT_EQ(panel->UnbypassZone(Area(1), back), 1);
    ASSERT_TRUE(PassUntil([&] { return !back->Bypassed(); }));
    EXPECT_EQ(Count("zb"), 2);

    CELKOutput* module = panel->OutputModule();
    ASSERT_NE(module, nullptr);
    Taken();
    EXPECT_EQ(module->SetOutput(module->IOByDeviceID(1), 1), 1);
    ASSERT_TRUE(CommUntil([&] { return Lines().size() == 1; }));
    EXPECT_EQ(Lines()[0] + "\r\n", "10cn0010000000008D\r\n");
    EXPECT_FALSE(panel->Waiting());
    EXPECT_EQ(module->IOByDeviceID(1)->State(), 1);
    EXPECT_EQ(module->SetOutputState(1, 0), 1);
    ASSERT_TRUE(CommUntil([&] { return Lines().size() == 2; }));
    EXPECT_EQ(Lines()[1] + "\r\n", "0Bcf001000074\r\n");
    {
        auto lock = sim.Lock();
        EXPECT_FALSE(sim.Output(1));
    }
    EXPECT_EQ(module->SetOutputState(209, 1), 0);
    EXPECT_EQ(module->SetOutputState(0, 1), 0);

    // The codes and the login PIN were sent, never traced nor saved.
    EXPECT_EQ(TraceLog().find("4321"), std::string::npos);
    EXPECT_EQ(TraceLog().find("1234"), std::string::npos);
    EXPECT_GT(TraceCount("SEND: "), 500);
    ASSERT_EQ(system->SaveData(), 1);
    EXPECT_EQ(root.ReadFile("house.dat").find("4321"), std::string::npos);
}

}  // namespace
