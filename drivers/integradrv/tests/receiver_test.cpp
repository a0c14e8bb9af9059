// The receiver against the simulated device: what each model builds, the zone commands, the
// reports with their guards, polling, listen modes and the trigger outputs.
#include "integrafixture.h"

#include "varkel/audio/audiosource.h"
#include "varkel/io/iocontroller.h"
#include "varkel/audio/modecategory.h"

namespace {

using Transport = qmtest::IscpSimulator::Transport;

// Runs the receiver component against the simulated device, in both directions: zone commands are
// checked by the text that arrives, and device reports by the state of the zones. Start builds the
// house and sets the receiver pointer, so it comes first in tests that use the helpers. Much of
// the behaviour depends on time, since commands hold back later ones and make the driver ignore
// reports for a while; the Advance calls between steps decide which side of such a limit a report
// falls on.
class IntegraReceiver : public IntegraTest {
protected:
    // Report waits for the serial form of the trace, "RECV: ", so tests that use it must keep the
    // serial transport; on TCP the driver traces "RECV>" instead.
    void Start(int type = 10154, Transport transport = Transport::kSerial) {
        Build(transport, {{"Receiver", type}});
        receiver = Component<CAudioZoneCtlr>("Receiver");
        ASSERT_NE(receiver, nullptr);
    }
    CAudioZone* ZoneAt(int i) { return receiver->Zone(i); }
    // Finds a source by the input code the device uses, not by its index, and gives null if this
    // model has no such input.
    CAudioSource* SourceWithInput(int code) {
        for (int i = 0; i < receiver->MaxSources(); ++i)
            if (receiver->Source(i)->InputID() == code) return receiver->Source(i);
        return nullptr;
    }
    // Sends a report and passes until the receiver has taken it.
    void Report(const std::string& message) { SendTraced(message, "RECV: " + message + "\n"); }

    CAudioZoneCtlr* receiver = nullptr;
};

// What one model must build; categories holds the name and number of options of each mode
// category, in the receiver's own order.
struct ModelCase {
    int type;
    int zones;
    int sources;
    std::vector<std::pair<std::string, int>> categories;
};

TEST_F(IntegraReceiver, EachModelBuildsItsZonesSourcesAndListenModes) {
    const ModelCase cases[] = {
        {10154, 4, 17, {{"Listen Modes", 28}, {"PLIIz,Audyssey", 11}, {"Dolby Digital", 8}}},
        {10158, 2, 14, {{"Listen Modes", 26}, {"Dolby Digital", 8}}},
        {10031, 3, 12, {{"Listen Modes", 14}, {"Night Mode", 3}}},
        {10090, 3, 15, {{"Listen Modes", 26}}},
        {10166, 3, 14, {{"Listen Modes", 29}, {"PLIIz,Audyssey", 7}, {"Dolby Digital", 8}}},
    };
    std::vector<IntegraPart> parts;
    // All five receivers share one link, so each gets a name made from its type, such as R10154,
    // by which it is found below.
    for (const ModelCase& c : cases) parts.push_back({"R" + std::to_string(c.type), c.type});
    Build(Transport::kSerial, parts);
    for (const ModelCase& c : cases) {
        auto* model = Component<CAudioZoneCtlr>("R" + std::to_string(c.type));
        ASSERT_NE(model, nullptr) << c.type;
        EXPECT_EQ(model->NZones(), c.zones) << c.type;
        EXPECT_EQ(model->MaxSources(), c.sources) << c.type;
        ASSERT_EQ(model->NModeCategories(), static_cast<int>(c.categories.size())) << c.type;
        for (int i = 0; i < model->NModeCategories(); ++i) {
            EXPECT_EQ(model->ModeCategory(i)->Name(), c.categories[static_cast<std::size_t>(i)].first.c_str()) << c.type;
            EXPECT_EQ(model->ModeCategory(i)->NOptions(), c.categories[static_cast<std::size_t>(i)].second) << c.type;
        }
        EXPECT_EQ(model->Zone(0)->Name(), "MainZone");
        EXPECT_EQ(model->Zone(1)->Name(), "Zone 2");
    }
    CAudioZoneCtlr* dtr = Component<CAudioZoneCtlr>("R10154");
    // Of this model's 17 sources, indexes 14 to 16 are the hidden ones, numbered from 1: index 16
    // is "Hidden 3".
    EXPECT_EQ(dtr->Source(14)->ConfigName(), "Hidden 1");
    EXPECT_EQ(dtr->Source(16)->InputName(), "Hidden 3");
    EXPECT_EQ(Component<CAudioZoneCtlr>("R10031")->ModeCategory(1)->OptionData(2), "!1LTN02");
    EXPECT_EQ(dtr->ModeCategory(0)->OptionName(1), "Mono");
}

TEST_F(IntegraReceiver, SelectingTheTunerInputSendsTheBandLastReported) {
    Start();
    CAudioZone* zone2 = ZoneAt(1);
    // Input 0x26 is not sent as it stands: it goes out as 24 at first, and as 25 once the device
    // has reported 25.
    receiver->SetActiveSource(zone2, SourceWithInput(0x26));
    ASSERT_TRUE(SettleSent("!1ZPW01"));  // the zone was off
    // The source follows the power command only after its 1500 ms gap.
    Advance(1500);
    ASSERT_TRUE(SettleSent("!1SLZ24"));
    EXPECT_TRUE(zone2->IsOn());
    Report("!1SLZ25");
    Advance(1500);
    sim->ClearReceived();
    receiver->SetActiveSource(zone2, SourceWithInput(0x26));
    EXPECT_TRUE(SettleSent("!1SLZ25"));
    // A null source is refused with 0.
    EXPECT_EQ(receiver->SetActiveSource(receiver->Zone(3), nullptr), 0);
}

TEST_F(IntegraReceiver, OnlyTheNewestVolumeGoesOutAndReportsWaitForItToSettle) {
    Start();
    CAudioZone* main = ZoneAt(0);
    receiver->ZoneCommand(main, CAudioZoneCtlr::kCmdZoneOff, 0, 0);  // its gap holds the volumes back
    ASSERT_TRUE(SettleSent("!1PWR00"));
    // All three wait in the queue during the power gap, where each newer volume replaces the older
    // one, so only 42 is left; it goes out in hexadecimal as 2A.
    for (int volume : {0x10, 0x20, 42}) receiver->SetZoneVolume(main, volume);
    // The report comes while a volume is still queued, so it is ignored and cannot undo the newer
    // choice.
    Report("!1MVL30");
    EXPECT_TRUE(Traced(". Commands in Q. ignoring MVL"));
    Advance(1500);
    ASSERT_TRUE(SettleSent("!1MVL2A"));
    EXPECT_FALSE(Received("!1MVL10"));
    EXPECT_FALSE(Received("!1MVL20"));
    EXPECT_TRUE(Traced("Remove Old Vol Cmd from q."));
    Advance(500);
    sim->Send("!1MVL31");
    ASSERT_TRUE(PassUntil([&] { return Traced(". ignoring MVL\n"); }));
    // Now 1500 ms have passed since the volume went out, so the report counts again and registers
    // 0x30, which is 48.
    Advance(1000);
    Report("!1MVL30");
    EXPECT_EQ(main->RegisteredVolume(), 48);
}

TEST_F(IntegraReceiver, PowerReportAsksForTheSourceWhichThenTurnsTheZoneOn) {
    Start();
    CAudioZone* main = ZoneAt(0);
    Advance(1500);  // past the source settling of construction
    // The device is changed directly, without a report, so that its answer to the source query
    // will be 23.
    sim->WithDevice([](qmtest::IscpDevice& device) {
        device.receiver.zones[0].power = true;
        device.receiver.zones[0].source = 0x23;
    });
    Report("!1PWR01");
    // The power report alone leaves the zone off; the answer to the source query is what turns it
    // on.
    EXPECT_FALSE(main->IsOn());
    ASSERT_TRUE(SettleSent("!1SLIQSTN"));
    ASSERT_TRUE(PassUntil([&] { return main->IsOn() != 0; }));
    EXPECT_EQ(main->ActiveSourceID(), SourceWithInput(0x23)->ID());
    EXPECT_TRUE(Traced("> RegisterSourceIsOn"));
    // A report of source 7F turns the zone off again, without a power report.
    Report("!1SLI7F");
    EXPECT_FALSE(main->IsOn());
    // Mute is registered even though the zone is now off.
    Report("!1AMT01");
    EXPECT_EQ(main->MuteState(), 1);
}

TEST_F(IntegraReceiver, ASourceReportAgainstAFreshSelectionOnlyConfirmsTheZoneIsOn) {
    Start();
    CAudioZone* main = ZoneAt(0);
    // With the simulator silent, no answers of its own mix with the reports sent here.
    sim->SetSilent(true);
    Report("!1PWR01");
    receiver->SetActiveSource(main, SourceWithInput(0x10));
    Report("!1SLI23");
    EXPECT_NE(main->ActiveSourceID(), SourceWithInput(0x23)->ID());
    // After 1200 ms the selection is no longer fresh, so the same report that was passed over
    // before now changes the source.
    Advance(1200);
    Report("!1SLI23");
    EXPECT_EQ(main->ActiveSourceID(), SourceWithInput(0x23)->ID());
}

TEST_F(IntegraReceiver, ListenModesAndTheLateNightLevel) {
    Start();
    // The start-up queries are finished first, so that their answers do not overwrite the modes
    // reported below.
    ASSERT_TRUE(SettleStartUp("!1VL3QSTN"));
    CAudioZone* main = ZoneAt(0);
    Report("!1LMDN/A");
    Advance(1001);
    EXPECT_TRUE(SettleSent("!1LMDQSTN"));
    Report("!1LMD0F");  // "Mono", option 1 of the listen modes
    // Mode categories start at attribute 2: "Listen Modes" is category 0 and shows in attribute 2,
    // and "Dolby Digital" is category 2 and shows in attribute 4.
    EXPECT_EQ(main->SoundAttrib(2), 1);
    EXPECT_EQ(main->SoundAttrib(3), -1);
    EXPECT_TRUE(CCallLog::Contains("BroadcastZoneSoundAttribs(" + std::to_string(main->ID()) + ", 0)"));
    Report("!1LMD42");  // "THX Cinema", option 2 of "Dolby Digital"
    EXPECT_EQ(main->SoundAttrib(4), 2);
    Report("!1LTN01");
    EXPECT_EQ(main->SoundAttrib(3), 1);
    // The report of 03 leaves the attribute at 1, as the report of 01 set it.
    Report("!1LTN03");
    EXPECT_EQ(main->SoundAttrib(3), 1);
    // Category 0, option 3 goes out as LMD01, so the option index is not the code sent; command 0
    // below sends LMDUP.
    receiver->ExecuteListenMode(nullptr, main, 0, 3);
    receiver->ExecuteCommand(static_cast<CServerClient*>(nullptr), 0);
    EXPECT_TRUE(SettleSent("!1LMD01"));
    EXPECT_TRUE(SettleSent("!1LMDUP"));
    EXPECT_EQ(receiver->NCommands(), 10);
    EXPECT_EQ(receiver->CommandName(9), "osd: EXIT");
    // The ten commands have indexes 0 to 9, so 10 is the first past the end and gives "ERROR".
    EXPECT_EQ(receiver->CommandName(10), "ERROR");
}

TEST_F(IntegraReceiver, NightModeOptionsSendTheirOwnText) {
    Start(10031);
    // "Night Mode" is category 1 of this model, and its option 1 sends LTN01, not an LMD command.
    EXPECT_EQ(receiver->ExecuteListenMode(nullptr, ZoneAt(0), 1, 1), 1);
    EXPECT_TRUE(SettleSent("!1LTN01"));
    // This model has just categories 0 and 1, so category 2 is refused with 0.
    EXPECT_EQ(receiver->ExecuteListenMode(nullptr, ZoneAt(0), 2, 0), 0);
}

TEST_F(IntegraReceiver, OlderModelsPollOnlyZonesOnTabsAndAnOffMainZoneOncePerMinute) {
    Start(10031);
    // Only the first two of the model's three zones are put on tabs, and polling depends on that.
    CTabLayoutManager::Instance().AddTabID(ZoneAt(0)->ID());
    CTabLayoutManager::Instance().AddTabID(ZoneAt(1)->ID());
    ASSERT_TRUE(SettleStartUp("!1VL3QSTN"));
    sim->ClearReceived();
    // Silence keeps the zones in the state they had, since no answer can turn one on.
    sim->SetSilent(true);
    Advance(60001);
    ASSERT_TRUE(SettleSent("!1PWRQSTN"));
    Advance(20001);
    Passes();
    Advance(1001);
    Passes();
    // 20001 + 1001 = 21002 ms after the power query it is still the only one, as a main zone that
    // is off is asked once per minute.
    EXPECT_EQ(sim->Received(), std::vector<std::string>{"!1PWRQSTN"});  // zone 2 is off too
    Advance(40000);
    Passes();
    Advance(1001);
    EXPECT_TRUE(SettleSent("!1PWRQSTN"));
    EXPECT_FALSE(Received("!1ZPWQSTN"));
}

TEST_F(IntegraReceiver, OnEthernetASilentReceiverIsAskedForItsPowerEveryTwentySeconds) {
    Start(10154, Transport::kTcp);
    ASSERT_TRUE(SettleStartUp("!1VL4QSTN"));  // the first poll; its answers restart the silence
    // Clearing removes the start-up's own power query, so the one found below must be new.
    sim->ClearReceived();
    // The silence has to pass 20 seconds; the further 1001 ms let a query that is held back go
    // out.
    Advance(20001);
    Passes();
    Advance(1001);
    EXPECT_TRUE(SettleSent("!1PWRQSTN"));
}

TEST_F(IntegraReceiver, TriggerOutputsAreMadeForTheirModelsAndSendTriggerCommands) {
    Build(Transport::kSerial, {{"Dtr", 10131}, {"Old", 10003}, {"New", 10165}});
    // Three receivers give one output controller, which the house file does not list.
    ASSERT_EQ(system->NGenOutputs(), 1);
    COutputController* outputs = system->OutputController(0);
    EXPECT_EQ(outputs->ComponentType(), 16100);
    ASSERT_EQ(outputs->NPoints(), 3);
    EXPECT_EQ(outputs->Point(1)->Name(), "Trigger B");
    // Index 1 is "Trigger B", sent as TGB; 01 switches it on, and the same index holds the
    // device's state.
    EXPECT_EQ(outputs->SetOutput(outputs->Point(1), 1), 1);
    EXPECT_TRUE(SettleSent("!1TGB01"));
    EXPECT_EQ(outputs->Point(1)->State(), 1);
    EXPECT_TRUE(sim->WithDevice([](qmtest::IscpDevice& device) { return device.receiver.triggers[1]; }));
}

}  // namespace
