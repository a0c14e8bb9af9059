// The zone controller's operations end to end: what each registers and the lines the device gets.
#include "kevafixture.h"

#include "common/qmoblist.h"
#include "drivers/kevadrv/r47zone.h"
#include "varkel/house/eventmapoption.h"

namespace {

// The helpers take zone numbers from 1, as the device lines do, and convert them for the
// controller, whose Zone() and Source() count from 0. Mixing the two shifts a test by one zone.
class KevaZones : public KevaTest {
protected:
    // Type and chassis count have to agree: 10005 goes with 1 and 10012 with 2. The type sizes the
    // controller and the chassis count sizes the simulated device.
    void BuildR47(int type = 10005, int chassis = 1) { BuildZoneController(type, Family::R47, chassis); }
    void BuildR39(int type = 10076, int chassis = 1) { BuildZoneController(type, Family::R39, chassis); }
    CAudioZone* Zone(int n) { return R47()->Zone(n - 1); }
    // The state is copied under the bus lock, so a test can look at the copy after the lock is
    // released.
    qmtest::KevaZoneState Device(int n) {
        auto lock = bus.Lock();
        return device->Zone(n);
    }
};

// The smallest and the largest model of each family. An R47 has 8 zones per chassis and 12 shared
// sources plus one local source per zone: 12 + 8 = 20 and 12 + 32 = 44. An R39 has 6 zones per
// chassis and 8 sources whatever its size.
TEST_F(KevaZones, ModelsAndFamilies) {
    struct Case {
        int type;
        int zones, sources, chassis, features, toneLimit, globals, nameChars;
    } cases[] = {
        {10005, 8, 20, 1, 0x2B7FF, 18, 4, 9},    {10014, 32, 44, 4, 0x2B7FF, 18, 4, 9},
        {10076, 6, 8, 1, 0x748FF, 12, 7, 15},    {10079, 24, 8, 4, 0x748FF, 12, 7, 15},
    };
    for (const Case& c : cases) {
        // Each round builds a new system. No device is added to the bus, as the values checked
        // here are there once the controller is built.
        Build({{"R47", c.type}});
        CKEVAR47* r47 = R47();
        EXPECT_EQ(r47->NZones(), c.zones) << c.type;
        EXPECT_EQ(r47->MaxSources(), c.sources) << c.type;
        EXPECT_EQ(r47->Chassis(), c.chassis) << c.type;
        EXPECT_EQ(r47->m_nFeatures, c.features) << c.type;
        EXPECT_EQ(r47->BassMax(), c.toneLimit);
        EXPECT_EQ(r47->TrebleMin(), -c.toneLimit);
        EXPECT_EQ(r47->NGlobalCommands(), c.globals);
        EXPECT_EQ(r47->MaxSrcNameChars(), c.nameChars);
        EXPECT_EQ(r47->NModeCategories(), 3);
        EXPECT_EQ(r47->m_nBaseSettings[0], r47->SharedSources());
        // The bit is masked out because other flags may be set beside it.
        EXPECT_EQ(r47->ComponentFlags() & 0x40000000, 0x40000000);
    }
}

TEST_F(KevaZones, R47NamesLocalSourcesAndOffersItsSettings) {
    BuildR47(10012, 2);
    CKEVAR47* r47 = R47();
    EXPECT_TRUE(r47->Source(11)->ConfigName() == "Source 12");
    // Two chassis give 16 zones. The shared sources take indexes 0 to 11, so the local ones run
    // from 12 for zone 1 to 27 for zone 16.
    EXPECT_TRUE(r47->Source(12)->ConfigName() == "Zone 1 Local Source");
    EXPECT_TRUE(r47->Source(27)->ConfigName() == "Zone 16 Local Source");
    EXPECT_EQ(r47->LocalZoneIDForSource(r47->Source(13)), r47->Zone(1)->ID());
    // 0x7fff is the answer for a source that belongs to no single zone.
    EXPECT_EQ(r47->LocalZoneIDForSource(r47->Source(11)), 0x7fff);
    EXPECT_TRUE(r47->Zone(0)->Name() == "Zone 1");
    EXPECT_TRUE(r47->Zone(0)->m_groupValidValues == "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");
    EXPECT_TRUE(r47->Zone(0)->m_audioInputValue == "+0");
    EXPECT_TRUE(r47->Zone(0)->m_balanceValidValues.IsEmpty());
    EXPECT_TRUE(r47->Source(0)->AudioInputValue() == "+0");
    EXPECT_EQ(r47->Source(3)->IRPortRouting(), 1 << 3);
    EXPECT_TRUE(r47->m_ledBrightness == "1");
    EXPECT_TRUE(r47->m_displayTimeout == "5");
    EXPECT_TRUE(r47->ModeCategory(0)->Name() == "DRC");
    EXPECT_TRUE(r47->ModeCategory(2)->OptionName(1) == "Do Not Disturb On");
    EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kCommand, r47->ID(), 1574));
    EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kCommand, r47->Zone(3)->ID(), 1334));
    EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kCommand, r47->Zone(3)->ID(), 1414));
    EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kEvent, r47->Zone(3)->ID(), 2244));
}

TEST_F(KevaZones, R39OffersItsOwnSettings) {
    BuildR39();
    CKEVAR47* r39 = R47();
    // Eight characters are enough to show that the list starts at -31 without repeating all of it
    // here.
    EXPECT_TRUE(r39->Zone(0)->m_balanceValidValues.Left(8) == "-31,-30,");
    EXPECT_TRUE(r39->Zone(0)->m_znPageGroupingValidValues == "1,2,3,4,5,6,7,8");
    EXPECT_EQ(r39->Zone(0)->m_nZnDBVolume, 75);
    EXPECT_TRUE(r39->Source(7)->AudioInputValidValues() == "-6,-5,-4,-3,-2,-1,0,1,2,3,4,5,6,7,8,9");
    EXPECT_TRUE(r39->ModeCategory(0)->OptionName(0) == "Loud Off");
    EXPECT_TRUE(r39->GlobalCommandName(6) == "Doorbell Toggle");
    EXPECT_TRUE(r39->GlobalCommandName(7) == "ERROR");
    // Even the last source is shared on this family, so none maps to a zone.
    EXPECT_EQ(r39->LocalZoneIDForSource(r39->Source(7)), 0x7fff);
}

TEST_F(KevaZones, VolumeIsScaledAndStepped) {
    BuildR47();
    On(1);
    Zone(1)->SetMaxVolume(80);
    EXPECT_EQ(R47()->SetZoneVolume(Zone(1), 50), 1);
    // The request is a percentage of the zone's maximum: 50 percent of 80 is 40, and this scaled
    // value is what goes to the device and into the step table.
    ASSERT_TRUE(PassUntilLine("&R47,VOL,1,40"));
    EXPECT_EQ(Zone(1)->m_nDeviceStep, R47()->VolumeStep(40));
    EXPECT_EQ(R47()->VolumeStep(40), 29);
    EXPECT_EQ(Device(1).volume, 40);
    // A zone that is off refuses the volume and returns 0.
    EXPECT_EQ(R47()->SetZoneVolume(Zone(2), 50), 0);  // off
}

// Within 300 ms the same scaled volume is not sent again; a new one replaces the queued one.
TEST_F(KevaZones, VolumeRequestsSupersedeEachOther) {
    BuildR47();
    On(1);
    R47()->SetZoneVolume(Zone(1), 50);
    // No pass runs between these calls, so the first command is still queued and the clock stands
    // still. The repeated 50 is dropped, and the 60 then takes the place of the queued 50, which
    // keeps the count at 1.
    R47()->SetZoneVolume(Zone(1), 50);
    EXPECT_EQ(Link()->NPriorityCommands(), 1);
    R47()->SetZoneVolume(Zone(1), 60);
    EXPECT_EQ(Link()->NPriorityCommands(), 1);
    ASSERT_TRUE(PassUntilLine("&R47,VOL,1,60"));
    EXPECT_EQ(Count("&R47,VOL,1,50"), 0);
    // Exactly 300 ms is already enough for the same volume to be sent again.
    clock.Advance(300);
    R47()->SetZoneVolume(Zone(1), 60);
    ASSERT_TRUE(PassUntilLine("&R47,VOL,1,60", 2));
}

TEST_F(KevaZones, RaisingAMutedZoneUnmutesItFirst) {
    BuildR47();
    On(2);
    Zone(2)->RegisterVolume(30);
    Zone(2)->RegisterMute(1);
    // 20 is below the registered 30 and leaves the mute alone. 40 is above it and must bring the
    // unmute line.
    R47()->SetZoneVolume(Zone(2), 20);
    R47()->SetZoneVolume(Zone(2), 40);
    ASSERT_TRUE(PassUntilLine("&R47,VOL,2,40"));
    // One copy of the lines is kept so that all the iterators compared below belong to the same
    // vector.
    const std::vector<std::string> lines = bus.Lines();
    // The mute line pads the zone to two digits, "02", while the volume line writes a plain "2".
    // The texts are compared exactly, so the two forms must not be mixed.
    auto mute = std::find(lines.begin(), lines.end(), "&R47,MUT,02,0");
    ASSERT_NE(mute, lines.end());
    EXPECT_LT(mute - lines.begin(), std::find(lines.begin(), lines.end(), "&R47,VOL,2,40") - lines.begin());
    // A 20 replaced while queued is missing from the lines; the search then yields the end, and
    // the check still holds. It fails just when a 20 went out ahead of the unmute.
    EXPECT_GT(std::find(lines.begin(), lines.end(), "&R47,VOL,2,20") - lines.begin(), mute - lines.begin());
    EXPECT_EQ(Count("&R47,MUT,02,0"), 1);
    EXPECT_FALSE(Zone(2)->MuteState());
}

TEST_F(KevaZones, MuteAndTone) {
    BuildR47();
    EXPECT_EQ(R47()->SetMute(Zone(1), 1), 0);
    On(1);
    EXPECT_EQ(R47()->SetMute(Zone(1), 1), 1);
    // The R47 range is -18 to 18, so -19 is refused and not clamped.
    EXPECT_EQ(R47()->SetBass(Zone(1), -19), 0);
    R47()->SetBass(Zone(1), -18);
    R47()->SetTreble(Zone(1), 5);
    // The second argument picks bass (0) or treble (1), and the third is a position in the range
    // from 0 to 100. 50 is the middle, sent as "+00", and 0 is the lower end, -18. A selector of 2
    // is refused.
    R47()->AdjustSound(Zone(1), 0, 50);
    R47()->AdjustSound(Zone(1), 1, 0);
    EXPECT_EQ(R47()->AdjustSound(Zone(1), 2, 0), 0);
    // This is the last request made, so waiting for it gives the earlier lines time to arrive
    // before they are counted.
    ASSERT_TRUE(PassUntilLine("&R47,TRE,1,-18"));
    for (const char* line : {"&R47,MUT,01,1", "&R47,BAS,1,-18", "&R47,TRE,1,005", "&R47,BAS,1,+00"})
        EXPECT_EQ(Count(line), 1) << line;
    EXPECT_EQ(Device(1).treble, -18);
    EXPECT_EQ(Device(1).mute, 1);
}

// Each line waits for the device's ACK; the answers come from the simulator.
TEST_F(KevaZones, ListenModesByFamily) {
    BuildR39();
    On(2);
    EXPECT_EQ(R47()->ExecuteListenMode(nullptr, Zone(2), 0, 1), 1);
    R47()->ExecuteListenMode(nullptr, Zone(2), 1, 1);
    R47()->ExecuteListenMode(nullptr, Zone(2), 2, 1);
    // The three mode categories have indexes 0 to 2. Index 3 is refused and logged.
    EXPECT_EQ(R47()->ExecuteListenMode(nullptr, Zone(2), 3, 1), 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(kevar47, 2553)"));
    ASSERT_TRUE(PassUntilLine("&R39,DND,2,1"));
    EXPECT_EQ(Count("&R39,LUD,2,1"), 1);
    EXPECT_EQ(Count("&R39,WHM,2,1"), 1);
    // The bus taking a line does not mean the link is done with it. Settling waits until the
    // queues are empty and no reply is outstanding before the device state is read.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Device(2).firstMode, 1);
    EXPECT_EQ(Device(2).wholeHouse, 1);
}

TEST_F(KevaZones, GlobalCommandsByFamily) {
    BuildR39();
    // Commands 1 to 6 cover three page lines and three doorbell lines. Command 0 is left out, and
    // 7 is one past the seven names.
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(R47()->ExecuteGlobalCommand(n), 1);
    EXPECT_EQ(R47()->ExecuteGlobalCommand(7), 0);
    ASSERT_TRUE(PassUntilLine("&R39,DB,2"));
    for (const char* line : {"&R39,PG,0,0", "&R39,PG,0,1", "&R39,PG,0,2", "&R39,DB,0", "&R39,DB,1"})
        EXPECT_EQ(Count(line), 1) << line;
}

TEST_F(KevaZones, R47PagesWithoutChassisAndAllOffIsAProcedure) {
    BuildR47();
    On(1);
    On(3);
    R47()->ExecuteGlobalCommand(2);
    EXPECT_EQ(R47()->ExecuteGlobalCommand(0), 1);
    // The zones are registered as off by the call itself, before a single pass has run. The
    // procedure that tells the device follows on the passes below.
    for (int z = 0; z < 8; ++z) EXPECT_FALSE(R47()->Zone(z)->IsOn());
    ASSERT_TRUE(PassUntilLine("&R47,SYSOFF?"));
    // The R47 page line has a single field, where the R39 line starts with an extra 0, as in
    // "PG,0,1".
    EXPECT_EQ(Count("&R47,PG,1"), 1);
    EXPECT_EQ(Count("&R47,SYSOFF"), 1);
    EXPECT_EQ(Device(3).power, 0);
}

// Selecting a zone's own input on an R47 sends the device's number 13 and clears its video.
TEST_F(KevaZones, LocalSourceSelection) {
    BuildR47();
    // Twelve shared sources come first, so index 12 + 2 is the local input of zone 3.
    CAudioSource* local = R47()->Source(12 + 2);
    EXPECT_EQ(R47()->SetActiveSource(Zone(3), local), 1);
    EXPECT_TRUE(CCallLog::Contains(Call("RegisterSourceIsOn", Zone(3)->ID(), local->ID())));
    // The query comes after the selection, so once it is seen the lines counted below have gone
    // out.
    ASSERT_TRUE(PassUntilLine("&R47,SRC,3?"));
    for (const char* line : {"&R47,SRC,3,13", "&R47,CPN,3,0", "&R47,VID1,3,0", "&R47,VID2,3,0"})
        EXPECT_EQ(Count(line), 1) << line;
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Device(3).source, 13);
    // The device is also on now, though no separate power command was given.
    EXPECT_EQ(Device(3).power, 1);
}

TEST_F(KevaZones, R39SourceSelection) {
    BuildR39();
    EXPECT_EQ(R47()->SetActiveSource(Zone(2), R47()->Source(7)), 1);
    // This model has six zones, so there is no zone 7 and the selection is refused.
    EXPECT_EQ(R47()->SetActiveSource(Zone(7), R47()->Source(0)), 0);
    ASSERT_TRUE(PassUntilLine("&R39,SRC,2?"));
    EXPECT_EQ(Count("&R39,SRC,2,8"), 1);
    // The R39 gets no line that clears component video, unlike the R47 above.
    EXPECT_EQ(Count("&R39,CPN,2,0"), 0);
}

// Turning on reads back volume and maximum volume: 40 of 80 is 50.
TEST_F(KevaZones, PowerOnReadsBackTheVolume) {
    BuildR47();
    {
        auto lock = bus.Lock();
        device->Zone(4).volume = 40;
        device->Zone(4).maxVolume = 80;
    }
    Zone(4)->RegisterCurrentSource(R47()->Source(0)->ID());  // else turning on selects a source
    // 90 lies above the turn-on limit of 60 set next, so turning on first registers 60. The
    // device's own figures then replace it: 40 * 100 / 80 = 50.
    Zone(4)->RegisterVolume(90);
    Zone(4)->m_nMaxVolTurnOn = 60;
    EXPECT_EQ(R47()->ZoneCommand(Zone(4), CAudioZoneCtlr::kCmdZoneOn, 0, 0), 1);
    EXPECT_TRUE(CCallLog::Contains(Call("RegisterVolume", Zone(4)->ID(), 60)));
    EXPECT_TRUE(CCallLog::Contains("RegisterIsOn(" + std::to_string(Zone(4)->ID()) + ", 1, 1)"));
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(Call("RegisterVolume", Zone(4)->ID(), 50)); }));
    EXPECT_EQ(Zone(4)->MaxVolume(), 80);
    for (const char* line : {"&R47,PWR,4,1", "&R47,PWR,4?", "&R47,VOL,4?", "&R47,MXV,4?"})
        EXPECT_EQ(Count(line), 1) << line;
    R47()->ZoneCommand(Zone(4), CAudioZoneCtlr::kCmdZoneOff, 0, 0);
    // Turning off asks for the power state again. The first such query came from turning on, hence
    // the count of 2.
    ASSERT_TRUE(PassUntilLine("&R47,PWR,4?", 2));
    EXPECT_EQ(Count("&R47,PWR,4,0"), 1);
    EXPECT_EQ(R47()->ZoneCommand(nullptr, CAudioZoneCtlr::kCmdZoneOff, 0, 0), 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(kevar47, 2437)"));
}

TEST_F(KevaZones, R47Routing) {
    BuildR47(10012, 2);
    CQMObList inputs, outputs;
    R47()->LoadInOutRoutingOptions(&inputs, &outputs);
    // Each of the two chassis offers 21 outputs.
    ASSERT_EQ(outputs.GetCount(), 2 * 21);
    auto* last = static_cast<CEventMapOption*>(outputs.GetTail());
    EXPECT_TRUE(last->Name() == "Output E < C2 >");
    // The value packs three parts: 0x2000 for component video, 0x100 for the second chassis and 4
    // for the fifth output, E.
    EXPECT_EQ(last->Value(), 0x2104);
    auto* first = static_cast<CEventMapOption*>(inputs.GetHead());
    EXPECT_TRUE(first->Name() == "Input 1");
    EXPECT_EQ(first->Value(), 0x1000);
    // The options belong to the caller. GetNext moves the position on before the option is
    // deleted, so the loop does not depend on the deleted object.
    for (CQMPos pos = inputs.GetHeadPosition(); pos;) delete static_cast<CEventMapOption*>(inputs.GetNext(pos));
    for (CQMPos pos = outputs.GetHeadPosition(); pos;) delete static_cast<CEventMapOption*>(outputs.GetNext(pos));

    // Component input index 1 is B and output index 2 on chassis 2 is C, which gives "COR,2,CB".
    // In the next call video input index 2 and output index 4 become 03 and 05, and the output is
    // written first: "VOR,2,0503".
    EXPECT_EQ(R47()->ExecuteInOutRoute(0x2001, 0x2102), 1);
    EXPECT_EQ(R47()->ExecuteInOutRoute(0x1002, 0x1104), 1);
    EXPECT_EQ(R47()->ExecuteInOutRoute(0x1002, 0x2102), 0);  // not a video source
    EXPECT_EQ(R47()->ExecuteInOutRoute(0x2002, 0x1102), 0);  // not a component input
    ASSERT_TRUE(PassUntilLine("&R47,VOR,2,0503"));
    EXPECT_EQ(Count("&R47,COR,2,CB"), 1);
}

TEST_F(KevaZones, R39Routing) {
    BuildR39(10077, 2);
    CQMObList inputs, outputs;
    R47()->LoadInOutRoutingOptions(&inputs, &outputs);
    // The inputs take the values 0 to 8, one more than the eight sources. The outputs continue
    // from 9, so the seventh, index 6, has the value 15.
    ASSERT_EQ(inputs.GetCount(), 9);
    ASSERT_EQ(outputs.GetCount(), 12);
    auto* seventh = static_cast<CEventMapOption*>(outputs.GetAt(outputs.FindIndex(6)));
    EXPECT_TRUE(seventh->Name() == "Output 1 < C2 >");
    EXPECT_EQ(seventh->Value(), 15);
    for (CQMPos pos = inputs.GetHeadPosition(); pos;) delete static_cast<CEventMapOption*>(inputs.GetNext(pos));
    for (CQMPos pos = outputs.GetHeadPosition(); pos;) delete static_cast<CEventMapOption*>(outputs.GetNext(pos));

    // Output value 10 is the second output, sent as "02". With twelve outputs the values end at
    // 20, so 21 is refused below, as is 9 when used as an input.
    EXPECT_EQ(R47()->ExecuteInOutRoute(0, 10), 1);
    EXPECT_EQ(R47()->ExecuteInOutRoute(9, 10), 0);
    EXPECT_EQ(R47()->ExecuteInOutRoute(1, 21), 0);
    EXPECT_EQ(CCallLog::Count("AssertWrap(kevar47, 2778)"), 2);
    ASSERT_TRUE(PassUntilLine("&R39,VID,02,0"));
}

TEST_F(KevaZones, NamesGoToTheR47) {
    BuildR47();
    Zone(2)->SetName("Kitchen");
    R47()->NotifyZoneNameChange(Zone(2));
    // The outer spaces are removed before the name is cut to the R47's nine characters, which
    // leaves "A very lo".
    R47()->Source(1)->SetDisplayName("  A very long name ");
    R47()->NotifySourceConfigChanged(R47()->Source(1));
    // The PGM line follows the names, so both have been sent by the time it is seen.
    ASSERT_TRUE(PassUntilLine("&R47,PGM"));
    EXPECT_EQ(Count("&R47,NAM,2,Kitchen"), 1);
    EXPECT_EQ(Count("&R47,SRCNAM,2,A very lo"), 1);
    auto lock = bus.Lock();
    EXPECT_EQ(device->SourceName(2), "A very lo");
}

// The trigger bytes are saved with the controller and come back with the next start.
TEST_F(KevaZones, SettingsSurviveARestart) {
    BuildR39();
    // The trigger is stored as one byte, so 0x1FF is kept as 0xFF. The key used in the next call
    // is not a setting of this controller: its value is dropped and reads as 0.
    R47()->SetConfigInt(Zone(3), CKEVAR47::kTriggerKey, 0x1FF);
    R47()->SetConfigInt(Zone(4), 0x20000, 7);
    EXPECT_EQ(R47()->GetConfigInt(Zone(3), CKEVAR47::kTriggerKey), 0xFF);
    EXPECT_EQ(R47()->GetConfigInt(Zone(4), 0x20000), 0);
    // The number is kept because zone pointers do not outlive the system that is destroyed below.
    const int zoneId = Zone(3)->ID();
    ASSERT_TRUE(system->SaveData());
    // The old system goes before the new one is built, so what the new one knows must come from
    // the saved data. The log is cleared so that the entries checked at the end stem from the
    // second start.
    system.reset();
    CCallLog::Clear();
    Build({{"R47", 10076}});
    EXPECT_EQ(Zone(3)->ID(), zoneId);
    EXPECT_EQ(R47()->GetConfigInt(Zone(3), CKEVAR47::kTriggerKey), 0xFF);
    EXPECT_TRUE(CCallLog::Contains("CheckCommand(" + std::to_string(zoneId) + ", 1334, 10, 1)"));
    EXPECT_TRUE(CCallLog::Contains("DeleteCommand(" + std::to_string(zoneId) + ", 1574)"));
}

}  // namespace
