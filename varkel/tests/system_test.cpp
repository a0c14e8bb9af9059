// Loading plug-ins, building the house, the observable register and notify calls, and the
// components' saved data.
#include <gtest/gtest.h>

#include <filesystem>

#include "corefixture.h"
#include "platform/debugoutput.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/links/bridge.h"
#include "varkel/links/devicenetwork.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/house/systemfamily.h"
#include "common/addresstext.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/system/qmloadipaddress.h"
#include "common/qmmsg.h"
#include "varkel/house/settingtable.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"

namespace {

// Most tests here build this house: two controllers of type 90001 on one link, read from index 0
// as Amp and index 1 as Den. The counts of 2, and of 3 after an add, rest on it.
const char* kHouse = R"({ "links": [ { "name": "Net", "interface": 78, "tcp": { "host": "127.0.0.1" } } ],
  "components": [ { "name": "Amp", "type": 90001, "link": "Net", "address": 4 },
                  { "name": "Den", "type": 90001, "link": "Net" } ] })";

// Calls LoadPlugIns() on a bare CSystem instead of building a house, so only the loading is under
// test. The result counts the plug-ins taken, and one that is skipped is not in it.
TEST_F(CoreTest, PlugInsGiveTheirDefinitionsByCategory) {
    system = std::make_unique<CSystem>();
    EXPECT_EQ(system->LoadPlugIns(QM_TEST_PLUGIN_DIR), 1);  // the broken one is skipped
    EXPECT_NE(TraceLog().find("brokentest.so: missing export CreateSystemComponent; skipped"), std::string::npos)
        << TraceLog();
    CSystemComponentDef* def = system->ComponentDef(90001);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->TypeName(), "Test Zone Controller");
    ASSERT_NE(system->InterfaceDef(78), nullptr);
    EXPECT_EQ(system->InterfaceDef(78)->LinkFlags(), 8);
    // A type that no plug-in serves gives null, so callers have to check before using the
    // definition.
    EXPECT_EQ(system->ComponentDef(90002), nullptr);
}

TEST_F(CoreTest, HouseBuildsWhatThePlugInsServeAndReportsTheRest) {
    ASSERT_TRUE(Build(R"({ "links": [ { "name": "Net", "interface": 78, "tcp": { "host": "127.0.0.1" } },
      { "name": "Odd", "interface": 12, "tcp": { "host": "127.0.0.1" } } ],
      "components": [ { "name": "Amp", "type": 90001, "link": "Net", "address": 4 },
      { "name": "Tuner", "type": 11059, "link": "Net" } ] })"));
    EXPECT_NE(TraceLog().find("line 2: no plug-in serves interface 12; link \"Odd\" left out"), std::string::npos);
    EXPECT_NE(TraceLog().find("line 4: no plug-in serves type 11059"), std::string::npos);
    ASSERT_EQ(system->NAudioZoneCtlr(), 1);
    CAudioZoneCtlr* amp = Controller();
    // The controller is reached as a bridge client by a cast checked at run time, which gives null
    // if its class were not one.
    auto* client = dynamic_cast<CBridgeClient*>(amp);
    ASSERT_NE(client, nullptr);
    // The 4 is the component's "address" in the house text.
    EXPECT_EQ(client->DeviceNetID(), 4);
    EXPECT_EQ(client->Bridge()->DeviceInterface(), system->LinkByName("Net"));
    EXPECT_EQ(client->Bridge()->InterfaceType(), 78);
    auto* link = dynamic_cast<CDeviceNetwork*>(system->LinkByName("Net"));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->NClients(), 1);
    EXPECT_EQ(link->Client(0), client);
    EXPECT_EQ(system->AudioZoneCtlrByID(amp->ID()), amp);
    // The built link's bridge, by index as by id; the family of its type is the one it names.
    ASSERT_EQ(system->NBridges(), 1);
    EXPECT_EQ(system->Bridge(0), client->Bridge());
    EXPECT_EQ(system->BridgeByID(system->Bridge(0)->BridgeID()), system->Bridge(0));
    // An index just past the end and a negative one both give null instead of reading outside the
    // list.
    EXPECT_EQ(system->Bridge(1), nullptr);
    EXPECT_EQ(system->Bridge(-1), nullptr);
    const int family = system->InterfaceDef(78)->Family();
    EXPECT_TRUE(system->FamilyByFamily(family)->IsSameFamily(family));
    EXPECT_FALSE(system->FamilyByFamily(family + 1)->IsSameFamily(family));
}

TEST_F(CoreTest, InstallHandsOutIdsAndRegistersCommands) {
    ASSERT_TRUE(Build(kHouse));
    CAudioZoneCtlr* amp = Controller(0);
    CAudioZoneCtlr* den = Controller(1);
    EXPECT_NE(amp->ID(), den->ID());
    EXPECT_NE(amp->Zone(0)->ID(), 0);
    EXPECT_NE(amp->Zone(0)->ID(), den->Zone(0)->ID());
    EXPECT_EQ(amp->Zone(1)->Name(), "Zone 2");
    // The two controllers are checked by different means: Amp by the recorded call with its
    // arguments, Den by the entry the event server really holds for its id.
    EXPECT_TRUE(CCallLog::Contains("CheckCommand(" + std::to_string(amp->ID()) + ", 1573, 10, 1)"));
    EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kCommand, den->ID(), 1573));
    // Installing has to ask for a save itself, or the ids just handed out would not be kept for
    // the next start.
    EXPECT_TRUE(CCallLog::Contains("NotifyWrite()"));
}

// A tuner of the tests' own, on the core's base.
class CTestTuner : public CAudioTuner {
public:
    using CAudioTuner::CAudioTuner;
};

TEST_F(CoreTest, RegisterAndNotifyCallsAreObservable) {
    ASSERT_TRUE(Build(kHouse));
    CAudioZone* zone = Controller()->Zone(0);
    // The log holds calls as text, so the id is turned into the same decimal form to search for
    // it.
    const std::string id = std::to_string(zone->ID());
    zone->RegisterVolume(33);
    zone->RegisterMute(1);
    zone->RegisterIsOn(1, 1);
    EXPECT_TRUE(CCallLog::Contains("RegisterVolume(" + id + ", 33)"));
    EXPECT_TRUE(CCallLog::Contains("RegisterMute(" + id + ", 1)"));
    EXPECT_TRUE(CCallLog::Contains("RegisterIsOn(" + id + ", 1, 1)"));
    system->BroadcastConfigUpdate(40, "Reading zones", 1);
    EXPECT_TRUE(CCallLog::Contains("BroadcastConfigUpdate(40, Reading zones, 1)"));

    // The definition is a local that the tuner is given by address, while the system outlives this
    // function. That is why the tuner is deleted at the end of the test, with the definition still
    // alive.
    CSystemComponentDef def(11999, "Tuner", "Tuner ID", 0, 0);
    auto* tuner = new CTestTuner(&def);
    system->AddComponent(tuner, 11);
    EXPECT_EQ(system->AudioTunerByID(tuner->ID()), tuner);
    EXPECT_NE(tuner->SetStatus(CAudioTuner::kStatusFM, 1011), 0);
    EXPECT_EQ(tuner->SetStatus(CAudioTuner::kStatusFM, 1011), 0);  // unchanged
    EXPECT_NE(tuner->SetStatus(CAudioTuner::kStatusFM, 1013), 0);
    // Three calls leave two records: 1011 and 1013 are changes, the repeated 1011 returns 0 and is
    // not recorded. The searched text stops before the frequency so that it matches both.
    EXPECT_EQ(CCallLog::Count("SetStatus(" + std::to_string(tuner->ID()) + ", 3103,"), 2);
    system->DeleteComponent(tuner);
}

TEST_F(CoreTest, FamilyAddsAndDeletesComponentsAtRunTime) {
    ASSERT_TRUE(Build(kHouse));
    CSystemComponent* added = system->FamilyByFamily(10)->AddNewComponent(90001, "Patio", 1);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(system->NAudioZoneCtlr(), 3);
    // A type the family cannot make gives null. The count below shows it also left no zone
    // controller behind: 2 built, 3 with the patio, 2 again once that is deleted.
    EXPECT_EQ(system->FamilyByFamily(16)->AddNewComponent(16006, "Triggers", 1), nullptr);
    system->FamilyByFamily(10)->DeleteComponent(added);
    EXPECT_EQ(system->NAudioZoneCtlr(), 2);
    EXPECT_TRUE(CCallLog::Contains("DeleteAllByOwner("));
}

// Builds the same house twice over one data directory. The second build finds house.dat, so ids,
// names and settings must come from there and not from a new installation.
TEST_F(CoreTest, ComponentsReadBackWhatTheyWrote) {
    ASSERT_TRUE(Build(kHouse));
    const int ampId = Controller(0)->ID();
    const int zoneId = Controller(0)->Zone(1)->ID();
    Controller(0)->Zone(1)->SetName("Kitchen");
    // A direct assignment to the field tells nobody of the change, so the test asks for the save
    // itself with NotifyWrite().
    dynamic_cast<CBridgeClient*>(Controller(0))->m_nClientSetting1 = 2;
    system->NotifyWrite();
    system->IdlePass();  // the idle pass saves what changed
    EXPECT_TRUE(std::filesystem::exists(root.Path() / "house.dat"));
    // Once a save is complete only house.dat may remain, with no second file beside it.
    EXPECT_FALSE(std::filesystem::exists(root.Path() / "house.dat.new"));

    // The first build recorded its own CheckCommand calls. Without clearing them the check below
    // for none would fail.
    CCallLog::Clear();
    ASSERT_TRUE(Build(kHouse));
    CAudioZoneCtlr* amp = Controller(0);
    EXPECT_EQ(amp->ID(), ampId);
    EXPECT_EQ(amp->Zone(1)->ID(), zoneId);
    EXPECT_EQ(amp->Zone(1)->Name(), "Kitchen");
    EXPECT_EQ(dynamic_cast<CBridgeClient*>(amp)->m_nClientSetting1, 2);
    EXPECT_FALSE(CCallLog::Contains("CheckCommand("));  // read, not installed again
    // New ids never repeat saved ones.
    CSystemComponent* added = system->FamilyByFamily(10)->AddNewComponent(90001, "Patio", 1);
    // Comparing with the larger of the two saved ids shows that numbering goes on above them.
    // Starting over could give a new component the id of a saved one.
    EXPECT_GT(added->ID(), std::max(ampId, zoneId));
}

// A driver asks in a step of its own; the restart waits for the idle loop's owner, and the house
// comes up again from its saved data as after a fresh start.
TEST_F(CoreTest, ARestartWaitsForTheIdleLoopAndBuildsTheHouseAgainFromItsData) {
    ASSERT_TRUE(Build(kHouse));
    system->StartStepping();
    const int ampId = Controller(0)->ID();
    const int zoneId = Controller(0)->Zone(0)->ID();
    Controller(0)->Zone(0)->SetName("Kitchen");
    system->NotifyWrite();
    EXPECT_EQ(system->ConfigVersion(), 1);
    // A restart needs both calls in order: an init alone asks for nothing, an exit alone asks for
    // nothing, and only the init that follows an exit sets the request.
    system->OnSystemInit();  // without an exit: the house runs already
    EXPECT_FALSE(system->RestartRequested());
    system->OnSystemExit(0);
    EXPECT_FALSE(system->RestartRequested());
    system->OnSystemInit();
    EXPECT_TRUE(system->RestartRequested());
    // The passes must leave the house standing, with both controllers and their command entries
    // still there, because the restart is carried out only by the ExitHouse() and BuildHouse()
    // calls below.
    Passes(2);  // asked, not yet carried out
    EXPECT_EQ(system->NAudioZoneCtlr(), 2);
    EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kCommand, ampId, 1573));

    // The description is copied before the house is taken down, so the rebuild does not depend on
    // what ExitHouse() leaves in the system.
    const CHouse built = system->House();
    system->ExitHouse();
    EXPECT_FALSE(system->RestartRequested());
    // Nothing of the old house may stay registered. The rebuilt components take the same ids, so a
    // leftover command or tab entry would stand under an id in use again.
    EXPECT_EQ(system->NAudioZoneCtlr(), 0);
    EXPECT_EQ(system->LinkByName("Net"), nullptr);
    EXPECT_TRUE(CEventServer::Entries().empty());
    EXPECT_FALSE(CTabLayoutManager::Instance().HasAnyTabID(zoneId));

    CCallLog::Clear();
    ASSERT_TRUE(system->BuildHouse(built));
    system->StartStepping();
    ASSERT_EQ(system->NAudioZoneCtlr(), 2);
    EXPECT_EQ(Controller(0)->ID(), ampId);
    // The house text names only the components, never a zone, so "Kitchen" can have come only from
    // the saved data.
    EXPECT_EQ(Controller(0)->Zone(0)->Name(), "Kitchen");
    EXPECT_EQ(Controller(0)->Zone(0)->ID(), zoneId);
    EXPECT_NE(system->LinkByName("Net"), nullptr);
    EXPECT_FALSE(CCallLog::Contains("CheckCommand("));  // read, not installed again
    EXPECT_GT(CIDServer::NewID(), std::max(ampId, zoneId));
    // The version was 1 after the first build, and the rebuild raises it by one.
    EXPECT_EQ(system->ConfigVersion(), 2);
    Passes(2);
}

TEST_F(CoreTest, DamagedDataIsReportedAndTheHouseStartsAnew) {
    ASSERT_TRUE(Build(kHouse));
    ASSERT_EQ(system->SaveData(), 1);
    system.reset();
    // Read only after the system is gone, since its destruction writes the file once more.
    std::string data = root.ReadFile("house.dat");
    // The cuts leave 3 bytes, half the file, and all but the last byte, so damage is met at the
    // start, in the middle and at the very end.
    for (std::size_t cut : {std::size_t{3}, data.size() / 2, data.size() - 1}) {
        system.reset();  // it would save its own data on the way out
        root.WriteFile("house.dat", data.substr(0, cut));
        CCallLog::Clear();
        ASSERT_TRUE(Build(kHouse));
        EXPECT_EQ(system->NAudioZoneCtlr(), 2);
        // A CheckCommand record means the components were installed anew. Had the cut file been
        // accepted, they would have been read and the log would hold none.
        EXPECT_TRUE(CCallLog::Contains("CheckCommand(")) << "cut at " << cut;
    }
    EXPECT_NE(TraceLog().find("saved data"), std::string::npos);
}

TEST_F(CoreTest, SavedDataIsReadableByItsOwnerAlone) {
    ASSERT_TRUE(Build(kHouse));
    root.WriteFile("house.dat", "old");
    // The old file is opened to everyone first, so the check fails if a save merely keeps the
    // permissions it finds.
    std::filesystem::permissions(root.Path() / "house.dat", std::filesystem::perms::all);
    ASSERT_EQ(system->SaveData(), 1);
    const auto perms = std::filesystem::status(root.Path() / "house.dat").permissions();
    // The mask drops special bits such as set-user-id, leaving the nine access bits to equal 0600.
    EXPECT_EQ(perms & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(CoreTest, TheHousesAddressIsTheControllersOwnElseTheHostsPrimaryOne) {
    ASSERT_TRUE(Build(R"({ "address": "127.0.0.1", "components": [] })"));
    EXPECT_EQ(CServerHost::GetAddress(), "127.0.0.1");
    ASSERT_TRUE(Build(R"({ "components": [] })"));
    std::uint8_t quad[4];
    // The host's address differs from machine to machine, so only its dotted form is checked.
    EXPECT_TRUE(ParseDottedQuad(CServerHost::GetAddress(), quad)) << CServerHost::GetAddress();
}

// The house's choices and settings reach links and components as the configuration client's
// would; the configuration client reads the settings back, a password's text nowhere.
TEST_F(CoreTest, ChoicesAndSettingsReachLinksAndComponents) {
    ASSERT_TRUE(Build(R"({ "links": [ { "name": "Net", "interface": 78, "tcp": { "host": "127.0.0.1" }, "choice": 3,
        "settings": { "webPort": "8080",
                      "adminPassword": "s3cret", "colour": "red" } },
      { "name": "Far", "interface": 78, "tcp": { "host": "127.0.0.1" }, "settings": { "webPort": "99999" } } ],
      "components": [ { "name": "Amp", "type": 90001, "link": "Net", "choice": 2,
        "settings": { "host": "10.0.0.300" } } ] })"));
    CDeviceInterface* link = system->LinkByName("Net");
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(CCallLog::Contains("TestLink.SetConfigDropList(3)"));
    EXPECT_TRUE(CCallLog::Contains("TestZoneCtlr.SetConfigDropList(2)"));
    // The link gets the real password; only the trace hides it.
    EXPECT_EQ(link->Settings().Text("adminPassword"), "s3cret");
    EXPECT_TRUE(Traced("line 3: link \"Net\" takes setting \"adminPassword\" = (hidden)")) << TraceLog();
    EXPECT_FALSE(Traced("s3cret"));
    EXPECT_TRUE(Traced("line 3: link \"Net\" takes no setting \"colour\" of that form; it is left out"));
    EXPECT_TRUE(Traced("line 2: link \"Net\" takes setting \"webPort\" = 8080"));
    EXPECT_EQ(link->Settings().Int("webPort"), 8080);
    // Out of range, a port is refused and keeps its default.
    EXPECT_TRUE(Traced("line 4: link \"Far\" takes no setting \"webPort\""));
    // 99999 is above 65535, so the 80 declared by the test link stays.
    EXPECT_EQ(system->LinkByName("Far")->Settings().Int("webPort"), 80);
    EXPECT_TRUE(Traced("line 6: component \"Amp\" takes no setting \"host\""));
    // The last part, 300, does not fit in a byte, so the address is refused and the default stays.
    EXPECT_EQ(Controller()->Settings().Text("host"), "10.0.0.1");

    CQMMSG config(0, 0);
    ASSERT_EQ(link->GetConfig(&config), 1);
    // Goes back to the start of the record just written, so that it can be read.
    config.ResetRead();
    std::int32_t count = 0;
    ASSERT_TRUE(config.GetInt(&count));
    // The count is followed by name and text pairs in the order the link declares them. The
    // refused "colour" adds no pair, and the password is sent as an empty text.
    ASSERT_EQ(count, 2);
    EXPECT_EQ(NarrowText(config.GetString()), "webPort");
    EXPECT_EQ(NarrowText(config.GetString()), "8080");
    EXPECT_EQ(NarrowText(config.GetString()), "adminPassword");
    EXPECT_EQ(NarrowText(config.GetString()), "");
    CQMMSG zone(0, 0);
    EXPECT_EQ(dynamic_cast<CSystemComponent*>(Controller())->GetConfig(&zone), 1);
}

TEST(SettingTable, TakesTextsOfEachKindsForm) {
    CSettingTable table;
    EXPECT_EQ(table.PutConfig(nullptr), 0);
    table.Declare("port", "6789", CSettingTable::Kind::Port);
    table.Declare("server", "127.0.0.1", CSettingTable::Kind::Address);
    table.Declare("count", "5", CSettingTable::Kind::Number);
    table.Declare("name", "x");
    struct Case {
        const char* name;
        const char* text;
        int taken;
    };
    // The cases share one table and run in order, and a refused text leaves the earlier value.
    // Ports run from 1 to 65535 with nothing after the digits, 99999999999 does not fit in an int,
    // and a setting declared without a kind takes even an empty text.
    for (const Case& c : {Case{"port", "0", 0}, Case{"port", "65536", 0}, Case{"port", "80x", 0}, Case{"port", "", 0},
                          Case{"port", "65535", 1}, Case{"server", "10.1.2", 0}, Case{"server", "10.1.2.3", 1},
                          Case{"count", "-12", 1}, Case{"count", "99999999999", 0}, Case{"name", "", 1},
                          Case{"missing", "1", 0}})
        EXPECT_EQ(table.Set(c.name, c.text), c.taken) << c.name << " " << c.text;
    EXPECT_EQ(table.Int("port"), 65535);
    EXPECT_EQ(table.Text("server"), "10.1.2.3");
    EXPECT_EQ(table.Int("count"), -12);
    // A text that is no number reads as 0, and a name never declared reads as empty.
    EXPECT_EQ(table.Int("name"), 0);
    EXPECT_EQ(table.Text("missing"), "");
    // The match ignores case and finds the word inside a longer name, but "pass" alone is not
    // enough.
    EXPECT_TRUE(CSettingTable::IsSecret("loginPASSWORD"));
    EXPECT_FALSE(CSettingTable::IsSecret("pass"));
}

TEST_F(CoreTest, TheControllersAddressIsLoadedInNetworkOrder) {
    ASSERT_TRUE(Build(R"({ "address": "10.1.2.3", "components": [] })"));
    // The bytes lie in memory as 0A 01 02 03, which a little-endian machine reads as 0x0302010A.
    EXPECT_EQ(QMLoadIPAddress(), 0x0302010Au);
}

}  // namespace
