// The plug-in's exports and the receivers' layouts as the core meets them, without a line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "common/qmoblist.h"
#include "marantztunerlists.h"
#include "tests/support/pluginexportstest.h"
#include "tests/support/temproot.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/runtime/calllog.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/audio/dvdplayer.h"
#include "varkel/house/eventserver.h"
#include "varkel/house/idserver.h"
#include "varkel/audio/modecategory.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/audio/tablayoutmanager.h"

namespace {

using Names = std::vector<std::string>;

// Components are made through the plug-in's exports, and the helpers flatten a receiver's zones
// and sources into plain values, so one comparison covers names, ids and order together.
class MarantzExportsTest : public qmtest::PluginExportsTest {
protected:
    MarantzExportsTest() : PluginExportsTest(QM_MARANTZDRV_PLUGIN) {
        // Both servers are reached through static calls, so what they hold can outlast a test.
        // They are emptied before each one; otherwise a registration left by one test could
        // satisfy another.
        CEventServer::Clear();
        CIDServer::Reset();
    }
    // A receiver of the type, as made for the house.
    std::unique_ptr<CAudioZoneCtlr> Receiver(int typeId) {
        // The component keeps ownership until the cast has succeeded; release() then lets the
        // returned pointer take over, so the object has one owner at a time. With a wrong class
        // the object is destroyed here, the expectation fails and the result is null.
        std::unique_ptr<CSystemComponent> component = Create(typeId);
        auto* receiver = dynamic_cast<CAudioZoneCtlr*>(component.get());
        EXPECT_NE(receiver, nullptr) << typeId;
        if (receiver) component.release();
        return std::unique_ptr<CAudioZoneCtlr>(receiver);
    }
    // Name and logical id as one text in zone order, such as "Zone B/2", so a zone in the wrong
    // place shows up as well as a wrong id.
    static Names ZoneNames(CAudioZoneCtlr* receiver) {
        Names names;
        for (int i = 0; i < receiver->NZones(); ++i)
            names.push_back(NarrowText(receiver->Zone(i)->Name()) + "/" + std::to_string(receiver->Zone(i)->LogicalID()));
        return names;
    }
    static std::string Inputs(CAudioZoneCtlr* receiver) {
        std::string inputs;
        // Input ids are character codes, so the sources in order make a short text such as
        // "12359ACDEF".
        for (int i = 0; i < receiver->MaxSources(); ++i) inputs += static_cast<char>(receiver->Source(i)->InputID());
        return inputs;
    }
    qmtest::TempRoot root;
};

TEST_F(MarantzExportsTest, ComponentTypesComeByCategoryInTheirOrder) {
    EXPECT_EQ(TypesOf(10), (std::vector<int>{10010, 10011, 10034, 10110, 10111, 10129, 10130, 10138}));
    // The vectors are compared in order, and the order is not by number: 11065 stands between
    // 11009 and 11060.
    EXPECT_EQ(TypesOf(11), (std::vector<int>{11009, 11065, 11060, 11061, 11024, 11025}));
    EXPECT_EQ(TypesOf(18), (std::vector<int>{18005, 18013}));
    EXPECT_TRUE(TypesOf(12).empty());
    EXPECT_EQ(NarrowText(Defs(10)[1]->TypeName()), "Marantz SR5500,5600,7500,8500");
    for (int category : {10, 11, 18})
        for (CSystemComponentDef* def : Defs(category)) EXPECT_TRUE(def->AddressLabel().IsEmpty()) << def->TypeID();
}

TEST_F(MarantzExportsTest, EachTypeMakesItsClassAndOtherTypesNone) {
    for (int typeId : {11009, 11065, 11060, 11061, 11024, 11025}) {
        std::unique_ptr<CSystemComponent> component = Create(typeId);
        EXPECT_NE(dynamic_cast<CAudioTuner*>(component.get()), nullptr) << typeId;
    }
    for (int typeId : {18005, 18013}) {
        std::unique_ptr<CSystemComponent> component = Create(typeId);
        // A player is its own port.
        EXPECT_NE(dynamic_cast<CDeviceInterface*>(dynamic_cast<CDVDPlayer*>(component.get())), nullptr) << typeId;
    }
    // A type the plug-in does not know gives null, not some default component.
    EXPECT_EQ(Create(10999), nullptr);
    for (int typeId : {10010, 10110, 10138}) EXPECT_NE(Receiver(typeId), nullptr);
}

TEST_F(MarantzExportsTest, TheOneLinkTypeMakesTheLinkAndAcceptsTheReceiversAndTuners) {
    CQMObList list;
    plugIn->LoadDeviceInterfaces(&list);
    ASSERT_EQ(list.GetCount(), 1);
    // RemoveHead takes the definition off the list and the unique_ptr takes it over, so it is
    // freed at the end of the test.
    std::unique_ptr<CDeviceInterfaceDef> def(static_cast<CDeviceInterfaceDef*>(list.RemoveHead()));
    EXPECT_EQ(def->InterfaceID(), 19);
    EXPECT_EQ(NarrowText(def->DisplayName()), "Marantz");
    EXPECT_EQ(def->Family(), 3);
    EXPECT_EQ(def->LinkFlags(), 0);
    std::unique_ptr<CDeviceInterface> link(plugIn->CreateDeviceInterface(def.get()));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->SerialSettings().baud, 9600);
    EXPECT_EQ(link->CanAccept(10138), 1);
    EXPECT_EQ(link->CanAccept(11025), 1);
    EXPECT_EQ(link->CanAccept(18005), 0);
    // A definition with id 12 instead of 19 has to give null quietly. The log is emptied first, so
    // an assertion found afterwards comes from this call.
    CDeviceInterfaceDef other(12, CQMString("Other"), 3, 0);
    CCallLog::Clear();
    EXPECT_EQ(plugIn->CreateDeviceInterface(&other), nullptr);
    EXPECT_FALSE(CCallLog::Contains("AssertWrap"));
}

TEST_F(MarantzExportsTest, EachModelInstallsItsZonesSourcesAndCommands) {
    struct Case {
        int typeId;
        Names zones;
        std::string inputs;
        int commands;
        int categories;
    };
    // One row for each receiver type: the zones with their logical ids, the input characters in
    // source order, then the numbers of commands and of listen-mode categories. Position and
    // logical id are separate things: on 10110 zone B has id 2 but stands last, after the speaker
    // zone with id 3.
    const Case cases[] = {
        {10110, {"Main Zone/0", "Zone A (Pre-out)/1", "Zone A (Speaker)/3", "Zone B/2"}, "M23591CFJK7N", 41, 4},
        {10111, {"Main Zone/0", "Zone A (Pre-out)/1", "Zone A (Speaker)/3", "Zone B/2"}, "M23591CFJKN", 19, 4},
        {10129, {"Main Zone/0", "Zone A (Pre-out)/1", "Zone A (Speaker)/3", "Zone B (Pre-out)/2", "Zone B (Speaker)/5"},
         "12359ACEFJ", 18, 3},
        {10130, {"Main Zone/0", "Zone A (Pre-out)/1", "Zone A (Speaker)/3"}, "12359ACEFJ", 18, 3},
        {10138, {"Main Zone/0", "Zone A (Pre-out)/1"}, "M23591BEK7NO", 0, 2},
        {10010, {"Main Zone/0", "Zone A/1", "Zone B/2"}, "1234569ACDEFJ", 16, 1},
        {10011, {"Main Zone/0", "Zone A/1"}, "12359ACDEF", 16, 1},
        {10034, {"Main Zone/0", "Zone A/1", "Zone B/2"}, "12359ACEFJ", 16, 1},
    };
    for (const Case& c : cases) {
        // Puts the type into failure messages, as the same checks run for every row.
        SCOPED_TRACE(c.typeId);
        std::unique_ptr<CAudioZoneCtlr> receiver = Receiver(c.typeId);
        receiver->Install();
        EXPECT_EQ(ZoneNames(receiver.get()), c.zones);
        EXPECT_EQ(Inputs(receiver.get()), c.inputs);
        EXPECT_EQ(receiver->NInputs(), static_cast<int>(c.inputs.size()));
        EXPECT_EQ(receiver->NCommands(), c.commands);
        EXPECT_EQ(receiver->NModeCategories(), c.categories);
        EXPECT_EQ(NarrowText(receiver->Source(0)->ConfigName()), "IN 1");
        // Type 10138 is the exception: it has no sound adjustments even in the main zone and,
        // below, no registration for command 1335. The zone at position 1 has none on these
        // models.
        EXPECT_EQ(receiver->SoundAdjustmentsAvailable(receiver->Zone(0)), c.typeId == 10138 ? 0 : 1);
        EXPECT_EQ(receiver->SoundAdjustmentsAvailable(receiver->Zone(1)), 0);
        // Type 10011 alone carries the 0x8000 flag; the others must have no flag at all.
        EXPECT_EQ(receiver->ComponentFlags(), c.typeId == 10011 ? 0x8000 : 0);
        const int main = receiver->Zone(0)->ID();
        EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kCommand, main, 1334));
        EXPECT_EQ(CEventServer::IsRegistered(CEventServer::kCommand, main, 1335), c.typeId != 10138);
        EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kCondition, receiver->Zone(1)->ID(), 3701));
        // The main zone stands on every tab, so a new house shows it.
        EXPECT_TRUE(CTabLayoutManager::Instance().HasAnyTabID(main));
        EXPECT_FALSE(CTabLayoutManager::Instance().HasAnyTabID(receiver->Zone(1)->ID()));
    }
}

TEST_F(MarantzExportsTest, ExtraCommandNamesAndListenModeTables) {
    std::unique_ptr<CAudioZoneCtlr> sr5004 = Receiver(10111);
    // Names go by command number, not by the count: this type has 19 commands after Install, yet
    // number 40 has a name, while 41 gives "ERROR".
    EXPECT_EQ(NarrowText(sr5004->CommandName(40)), "USB: Repeat");
    EXPECT_EQ(NarrowText(sr5004->CommandName(41)), "ERROR");
    EXPECT_EQ(NarrowText(Receiver(10138)->CommandName(0)), "Audio Mute Off");
    std::unique_ptr<CAudioZoneCtlr> sr8002 = Receiver(10129);
    CModeCategory* surround = sr8002->ModeCategory(0);
    ASSERT_EQ(surround->NOptions(), 30);
    EXPECT_EQ(NarrowText(surround->OptionName(23)), "THX: On");
    // The option's byte matches the status byte of its mode; the simulated receiver has the same
    // 0xB2 for digit 2.
    EXPECT_EQ(surround->OptionBYTE(23), 0xB2);
    EXPECT_EQ(NarrowText(surround->OptionData(6)), "SUR:0A");
    EXPECT_EQ(NarrowText(sr8002->ModeCategory(2)->Name()), "Night Mode");
    // Option 6 holds "SUR:09" here but "SUR:0A" on 10129, so an option's position cannot be
    // carried over from one model to another.
    EXPECT_EQ(NarrowText(Receiver(10110)->ModeCategory(0)->OptionData(6)), "SUR:09");
    EXPECT_EQ(Receiver(10011)->ModeCategory(0)->NOptions(), 25);
    EXPECT_EQ(Receiver(10034)->ModeCategory(0)->NOptions(), 32);
}

TEST_F(MarantzExportsTest, ZoneAOutputDropList) {
    std::unique_ptr<CAudioZoneCtlr> receiver = Receiver(10110);
    receiver->Install();
    // Reads the whole message back in the order of its fields: the current value, the number of
    // choices, then a text and a value for each choice. A skipped or extra read would shift the
    // ones after it.
    const auto current = [&] {
        CQMMSG msg(0, 0);
        EXPECT_EQ(receiver->LoadConfigDropList(&msg), 1);
        msg.ResetRead();
        const int value = msg.X_GetInt();
        EXPECT_EQ(msg.X_GetInt(), 2);
        CQMString text;
        msg.GetString(text);
        EXPECT_EQ(NarrowText(text), "Zone A: use Pre out");
        EXPECT_EQ(msg.X_GetInt(), 1);
        msg.GetString(text);
        EXPECT_EQ(NarrowText(text), "Zone A: use Speaker out");
        EXPECT_EQ(msg.X_GetInt(), 4);
        return value;
    };
    EXPECT_EQ(current(), 1);
    // The value chosen is a logical id: 4 keeps the zone at position 1 but gives it id 4, the
    // speaker output.
    receiver->SetConfigDropList(4);
    EXPECT_EQ(current(), 4);
    EXPECT_EQ(receiver->Zone(1)->LogicalID(), 4);
    // 7 is not one of the two choices, and the zone goes back to the pre-out with id 1.
    receiver->SetConfigDropList(7);
    EXPECT_EQ(receiver->Zone(1)->LogicalID(), 1);
}

// Settings as an older version saved them: only the zones the model had then.
void WriteOldSettings(CAudioZoneCtlr* receiver, int zones, int version) {
    CQMFile file(u"\\old.dat");
    ASSERT_TRUE(file.Open(CQMFile::kWrite));
    auto* client = dynamic_cast<CBridgeClient*>(receiver);
    ASSERT_TRUE(client->WriteClientData(&file, version));
    // The qualified call runs the base class's WriteData instead of the receiver's own, so the
    // zones can be written below in the number the old model had. Client data, component data,
    // zones and sources must stay in this order, as ReadData has to meet them so.
    ASSERT_TRUE(receiver->CSystemComponent::WriteData(&file, version));
    for (int i = 0; i < zones; ++i) ASSERT_TRUE(receiver->Zone(i)->Write(&file, version));
    for (int i = 0; i < receiver->MaxSources(); ++i) ASSERT_TRUE(receiver->Source(i)->Write(&file, version));
    file.Close();
}

int ReadSettings(CAudioZoneCtlr* receiver, int version) {
    CQMFile file(u"\\old.dat");
    // A file that does not open gives 0, the same as a failed read, so the caller's check for 1
    // covers both.
    if (!file.Open(CQMFile::kRead)) return 0;
    return receiver->ReadData(&file, version);
}

TEST_F(MarantzExportsTest, OlderSettingsAreReadWithTheirZoneCountAndTheNewZonesInstalled) {
    struct Case {
        int typeId;
        int savedZones;
        int version;
        Names zones;
    };
    const Case cases[] = {
        {10110, 3, 283, {"Main Zone/0", "Zone A (Pre-out)/1", "Zone A (Speaker)/3", "Zone B/2"}},
        {10129, 3, 316,
         {"Main Zone/0", "Zone A (Pre-out)/1", "Zone A (Speaker)/3", "Zone B (Pre-out)/2", "Zone B (Speaker)/5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeId);
        std::unique_ptr<CAudioZoneCtlr> old = Receiver(c.typeId);
        old->Install();
        // The zones after the main one get a name that no model installs. The names expected below
        // therefore show that these zones were installed anew and not taken from the file.
        for (int i = 1; i < old->NZones(); ++i) old->Zone(i)->SetName(CQMString("Old"));
        WriteOldSettings(old.get(), c.savedZones, c.version);
        std::unique_ptr<CAudioZoneCtlr> receiver = Receiver(c.typeId);
        ASSERT_EQ(ReadSettings(receiver.get(), c.version), 1);
        EXPECT_EQ(ZoneNames(receiver.get()), c.zones);
        // The main zone does come from the file, so it has to keep the id it was saved with.
        EXPECT_EQ(receiver->Zone(0)->ID(), old->Zone(0)->ID());
        // Three zones were saved while these models now have four and five, so the last zone was
        // not in the file. It must have been given an id of its own, different from the main
        // zone's.
        const int last = receiver->Zone(receiver->NZones() - 1)->ID();
        EXPECT_NE(last, 0x7FFF);
        EXPECT_NE(last, old->Zone(0)->ID());
        // Night mode is a listen-mode category of its own now, with no option chosen.
        if (c.typeId == 10110) {
            EXPECT_EQ(receiver->Zone(0)->SoundAttrib(5), -1);
        }
    }
}

TEST_F(MarantzExportsTest, SettingsOfTheCurrentVersionReadBackWhole) {
    std::unique_ptr<CAudioZoneCtlr> saved = Receiver(10110);
    saved->Install();
    // The last zone is renamed, so finding the name again shows that the zones were read in step
    // to the end of the list.
    saved->Zone(3)->SetName(CQMString("Patio"));
    {
        CQMFile file(u"\\now.dat");
        ASSERT_TRUE(file.Open(CQMFile::kWrite));
        ASSERT_EQ(saved->WriteData(&file, 400), 1);
    }
    std::unique_ptr<CAudioZoneCtlr> receiver = Receiver(10110);
    CQMFile file(u"\\now.dat");
    ASSERT_TRUE(file.Open(CQMFile::kRead));
    ASSERT_EQ(receiver->ReadData(&file, 400), 1);
    EXPECT_EQ(NarrowText(receiver->Zone(3)->Name()), "Patio");
    EXPECT_EQ(receiver->Zone(3)->ID(), saved->Zone(3)->ID());
    // An empty file must make the read fail with 0 and not pass as a receiver with default
    // settings.
    CQMFile empty(u"\\empty.dat");
    ASSERT_TRUE(empty.Open(CQMFile::kWrite));
    empty.Close();
    ASSERT_TRUE(empty.Open(CQMFile::kRead));
    EXPECT_EQ(Receiver(10110)->ReadData(&empty, 400), 0);
}

TEST_F(MarantzExportsTest, TunerPresetsAreSavedByVersion) {
    std::unique_ptr<CSystemComponent> component = Create(11065);
    auto* saved = dynamic_cast<CAudioTuner*>(component.get());
    ASSERT_NE(saved, nullptr);
    // The drop list value is the number of presets: with 20 set, preset 3 exists and can be named.
    saved->SetConfigDropList(20);
    saved->SetPresetName(3, CQMString("Jazz"));
    struct Case {
        int version;
        std::size_t presets;  // in the list read back
        int dropList;
    };
    // Names from 280, their flags and the count from 317; before 317 the count is not kept.
    for (const Case& c : {Case{400, 20, 20}, Case{317, 20, 20}, Case{300, 0, 0}, Case{279, 0, 0}}) {
        SCOPED_TRACE(c.version);
        {
            CQMFile file(u"\\tuner.dat");
            ASSERT_TRUE(file.Open(CQMFile::kWrite));
            ASSERT_EQ(saved->WriteData(&file, c.version), 1);
        }
        // A new tuner reads the file for each version, so a count or name that appears must have
        // come from the file and not from the tuner that saved it.
        std::unique_ptr<CSystemComponent> fresh = Create(11065);
        auto* tuner = dynamic_cast<CAudioTuner*>(fresh.get());
        CQMFile file(u"\\tuner.dat");
        ASSERT_TRUE(file.Open(CQMFile::kRead));
        ASSERT_EQ(tuner->ReadData(&file, c.version), 1);
        EXPECT_EQ(DropListValue(tuner), c.dropList);
        // Versions 300 and 279 both give an empty list, but 279 alone logs the assertion. Clearing
        // the log just before the names are fetched ties the entry to that call.
        CCallLog::Clear();
        const std::vector<std::string> names = PresetNames(tuner);
        // Stops the test on a wrong size, since names[3] below would otherwise read past the end.
        ASSERT_EQ(names.size(), c.presets);
        if (c.presets) {
            EXPECT_EQ(names[3], "Jazz");
        }
        EXPECT_EQ(CCallLog::Contains("AssertWrap(marantzSRTuner, 954)"), c.version < 280);
    }
    // A name count that is neither none nor all is a damaged file.
    std::unique_ptr<CSystemComponent> plain = Create(11065);
    {
        CQMFile file(u"\\tuner.dat");
        ASSERT_TRUE(file.Open(CQMFile::kWrite));
        // Data of version 279 end before the names, so the 7 appended next stands where a reader
        // of version 400 expects the name count.
        ASSERT_EQ(plain->WriteData(&file, 279), 1);
        ASSERT_TRUE(file.WriteInt(7));
    }
    CQMFile file(u"\\tuner.dat");
    ASSERT_TRUE(file.Open(CQMFile::kRead));
    // The same bytes are read as version 400 here, and the count of 7 has to make the whole read
    // fail with 0.
    EXPECT_EQ(Create(11065)->ReadData(&file, 400), 0);
}

}  // namespace
