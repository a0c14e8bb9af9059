// The Statement D2: the lines its zone operations send, its status polls, its replies as zone
// state and the volume map it writes.
#include "anthemfixture.h"

#include <algorithm>
#include <filesystem>

#include "varkel/house/eventserver.h"
#include "varkel/audio/tablayoutmanager.h"

namespace {

// The expected level comes from SentDB, which doubles the decibel value, cuts the fraction and
// halves it again, so levels below zero round up toward zero: -20.7 becomes -41.4, then -41, then
// -20.5.
TEST_F(AnthemTest, VolumesGoInHalfDecibelStepsTowardZero) {
    Passes(1);
    struct Case {
        int zone, percent;
    };
    for (Case c : {Case{1, 0}, {1, 37}, {1, 88}, {1, 100}, {2, 0}, {2, 50}, {2, 81}, {3, 100}}) {
        const double dB = SentDB(c.zone == 1 ? kMain : kZone, c.percent);
        // Doubling a half-decibel step gives a whole number, so truncating it must change nothing.
        EXPECT_EQ(dB * 2, std::trunc(dB * 2));
        ASSERT_EQ(controller->SetZoneVolume(Zone(c.zone), c.percent), 1);
        EXPECT_TRUE(Took(VolumeLine(c.zone, dB))) << VolumeLine(c.zone, dB);
    }
    EXPECT_EQ(CountOf("P1VM+10.0"), 1);
    // 100 percent is the top of the scale, 0.0 dB for zones 2 and 3, and zero is written with a
    // plus sign.
    EXPECT_EQ(CountOf("P3VM+0.0"), 1);
    // A scale value of -20.7 dB goes as -20.5.
    for (int percent = 0; percent <= 100; ++percent) {
        // Both ends of the range are left out, since -21.0 and -20.5 are half steps already and
        // need no rounding.
        const double exact = CAudioSystem::PCTToDB(percent, kZone.minDB, kZone.maxDB, kZone.curve);
        if (exact > -21.0 && exact < -20.5) {
            EXPECT_EQ(SentDB(kZone, percent), -20.5) << percent;
        }
    }
}

TEST_F(AnthemTest, SwitchingZoneOneOnHoldsEveryFollowingCommandForFiveSeconds) {
    Passes(1);
    // Zone 1 is off here, so choosing a source sends P1P1 first and P1S5 after it; the zone 2
    // volume queues behind both.
    ASSERT_EQ(controller->SetActiveSource(Zone(1), controller->Source(5)), 1);
    controller->SetZoneVolume(Zone(2), 0);
    ASSERT_TRUE(Took("P1P1"));
    EXPECT_TRUE(Zone(1)->IsOn());
    // One millisecond short of five seconds only the power line has gone; the next millisecond
    // releases the source and then the other zone's volume.
    clock.Advance(4999);
    Passes();
    EXPECT_EQ(Lines(), 1);
    clock.Advance(1);
    ASSERT_TRUE(Took("P1S5"));
    ASSERT_TRUE(Took(VolumeLine(2, SentDB(kZone, 0))));
    // Other zones hold nothing back.
    controller->ZoneCommand(Zone(2), CAudioZoneCtlr::kCmdZoneOff, 0, 0);
    // Zone 3 is also off, yet P3P1 and P3S0 both arrive without the clock being moved.
    controller->SetActiveSource(Zone(3), controller->Source(0));
    ASSERT_TRUE(Took("P3S0"));
    EXPECT_EQ(CountOf("P2P0"), 1);
    EXPECT_EQ(CountOf("P3P1"), 1);
}

TEST_F(AnthemTest, RepliesRegisterPowerInputAndVolume) {
    Passes(1);
    Reply("P2S5");
    // The digit in the line is the source's index counted from zero, so S5 is Source(5), while the
    // zone digit counts from one.
    EXPECT_EQ(Zone(2)->ActiveSourceID(), controller->Source(5)->ID());
    EXPECT_TRUE(controller->SourceName(controller->Source(5)) == "DVD");
    Reply("P3P1");
    EXPECT_TRUE(Zone(3)->IsOn());
    Reply("P3P0");
    EXPECT_FALSE(Zone(3)->IsOn());
    Reply("P1VM-20.5");
    EXPECT_EQ(Zone(1)->RegisteredVolume(), Percent(kMain, -20.5));
    Reply("P2VM+0.0\r");  // a CR before the LF stays in the line
    EXPECT_EQ(Zone(2)->RegisteredVolume(), 100);
    // Emptied so that the registrations made by the replies above are not taken for results of the
    // bad lines below.
    CCallLog::Clear();
    // Zones 4 and 0 lie outside the three zones and source 9 is past the last index, 8. The rest
    // lack a value, have one that is no number, or do not begin as a zone line; none may register
    // anything.
    for (const char* line : {"P4P1", "P0P1", "P1S9", "P1Sx", "P1VMx", "P1VM", "Q1P1", "P1", "P1V?", "xP1P1"}) Reply(line);
    for (const std::string& entry : CCallLog::Entries()) EXPECT_EQ(entry.rfind("Register", 0), std::string::npos) << entry;
}

TEST_F(AnthemTest, ZonesOnATabArePolledEveryTwentySecondsWhileNoCommandWaits) {
    CTabLayoutManager::Instance().AddTabID(Zone(1)->ID());
    CTabLayoutManager::Instance().AddTabID(Zone(3)->ID());
    Passes(1);
    clock.Advance(1001);  // polls wait a second after the last command, or the start
    // P3V? is the last poll of the round, so once it has arrived the other five can be counted.
    ASSERT_TRUE(Took("P3V?"));
    for (const char* poll : {"P1P?", "P1S?", "P1V?", "P3P?", "P3S?"}) EXPECT_EQ(CountOf(poll), 1) << poll;
    EXPECT_EQ(CountOf("P2P?"), 0);
    clock.Advance(20001);
    controller->ExecuteCommand(Zone(1), 0);  // a command waits: no polls yet
    // The interval has run out, but the queued command holds the round back, so the trace count
    // stays at one.
    system->IdlePass();
    EXPECT_EQ(TraceCount("POSTING STATUS QUERIES"), 1);
    ASSERT_TRUE(Took("!1LMDUP"));
    clock.Advance(1001);
    ASSERT_TRUE(Took("P3V?", 2));
    EXPECT_EQ(TraceCount("POSTING STATUS QUERIES"), 2);
}

TEST_F(AnthemTest, TheMainZoneOffersItsOnAndOffCommands) {
    for (int command : {1334, 1335}) EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kCommand, Zone(1)->ID(), command));
    EXPECT_FALSE(CEventServer::IsRegistered(CEventServer::kCommand, Zone(2)->ID(), 1334));
    EXPECT_TRUE(Zone(3)->Name() == "Zone 3");
}

TEST_F(AnthemTest, KeyCommandsByIndex) {
    Passes(1);
    const char* lines[] = {"!1LMDUP", "!1LMDDOWN", "!1LTN00", "!1LTN01", "!1LTN02", "!1LTNUP"};
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(controller->ExecuteCommand(Zone(1), i), 1);
        EXPECT_TRUE(Took(lines[i])) << lines[i];
    }
    EXPECT_EQ(controller->ExecuteCommand(Zone(1), 6), 0);
    // The six key commands work by index alone: none is counted or has a name, and index 6 is
    // refused with 0 and sends nothing.
    EXPECT_EQ(controller->NCommands(), 0);
    EXPECT_TRUE(controller->CommandName(0) == "ERROR");
    Passes();
    EXPECT_EQ(Lines(), 6);
}

TEST_F(AnthemTest, TheVolumeMapIsWrittenWholeBelowTheRoot) {
    const std::string map = root.ReadFile("VOLMAP.CSV");
    // Searching backward from position 0 can match only at the start, so this checks that the map
    // begins with the line for 0 percent.
    EXPECT_EQ(map.rfind("0,-62.50\r\n", 0), 0u);
    EXPECT_NE(map.find("\r\n100,0.00\r\n"), std::string::npos);
    // One line for each percent from 0 to 100 makes 101.
    EXPECT_EQ(std::count(map.begin(), map.end(), '\n'), 101);
    char line[32];
    std::snprintf(line, sizeof line, "\r\n50,%.2f\r\n", SentDB(kZone, 50));
    EXPECT_NE(map.find(line), std::string::npos);
}

TEST_F(AnthemTest, APlantedLinkIsReplacedNotWrittenThrough) {
    namespace fs = std::filesystem;
    root.WriteFile("outside.txt", "keep");
    // The fixture's own house has written the map by now, and a symbolic link cannot be created
    // over an existing name.
    fs::remove(root.Path() / "VOLMAP.CSV");
    fs::create_symlink(root.Path() / "outside.txt", root.Path() / "VOLMAP.CSV");
    fs::create_symlink(root.Path() / "outside.txt", root.Path() / "VOLMAP.CSV.tmp");
    ASSERT_TRUE(LoadHouse(QM_ANTHEMDRV, R"({ "components": [ { "name": "D2", "type": 10035 } ] })"));
    EXPECT_EQ(root.ReadFile("outside.txt"), "keep");
    EXPECT_FALSE(fs::is_symlink(root.Path() / "VOLMAP.CSV"));
    EXPECT_EQ(root.ReadFile("VOLMAP.CSV").rfind("0,-62.50\r\n", 0), 0u);
    // The status is read without following links, so a leftover link would count as existing
    // whatever it points to.
    EXPECT_FALSE(fs::exists(fs::symlink_status(root.Path() / "VOLMAP.CSV.tmp")));
}

}  // namespace
