// The plug-in's exports and the receivers' and tuners' layouts as the core meets them, without a line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/qmfile.h"
#include "common/qmoblist.h"
#include "tests/support/pluginexportstest.h"
#include "tests/support/temproot.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/runtime/calllog.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/house/eventserver.h"
#include "varkel/house/idserver.h"
#include "varkel/audio/modecategory.h"
#include "varkel/runtime/narrowtext.h"

namespace {

using Names = std::vector<std::string>;

class SunfireExportsTest : public qmtest::PluginExportsTest {
protected:
    SunfireExportsTest() : PluginExportsTest(QM_SUNFIREDRV_PLUGIN) {
        CEventServer::Clear();
        CIDServer::Reset();
    }
    template <typename T>
    std::unique_ptr<T> Make(int typeId) {
        std::unique_ptr<CSystemComponent> component = Create(typeId);
        auto* made = dynamic_cast<T*>(component.get());
        EXPECT_NE(made, nullptr) << typeId;
        if (made) component.release();
        return std::unique_ptr<T>(made);
    }
    std::vector<std::unique_ptr<CDeviceInterfaceDef>> Interfaces() {
        CQMObList list;
        plugIn->LoadDeviceInterfaces(&list);
        std::vector<std::unique_ptr<CDeviceInterfaceDef>> defs;
        while (!list.IsEmpty()) defs.emplace_back(static_cast<CDeviceInterfaceDef*>(list.RemoveHead()));
        return defs;
    }
    static Names ZoneNames(CAudioZoneCtlr* receiver) {
        Names names;
        for (int i = 0; i < receiver->NZones(); ++i)
            names.push_back(NarrowText(receiver->Zone(i)->Name()) + "/" + std::to_string(receiver->Zone(i)->LogicalID()));
        return names;
    }
    static Names Inputs(CAudioZoneCtlr* receiver) {
        Names names;
        for (int i = 0; i < receiver->MaxSources(); ++i) names.push_back(NarrowText(receiver->SourceName(receiver->Source(i))));
        return names;
    }
    static bool Has(CEventServer::Kind kind, const CAudioZone* zone, int number) {
        return CEventServer::IsRegistered(kind, zone->ID(), number);
    }
    qmtest::TempRoot root;
};

TEST_F(SunfireExportsTest, TheTwoLinkTypesComeInOrderAndMakeTheirLinks) {
    const auto defs = Interfaces();
    ASSERT_EQ(defs.size(), 2u);
    struct Case {
        int id;
        const char* name;
        int baud;
        std::vector<int> accepted;
        std::vector<int> refused;
    };
    const Case cases[] = {
        {41, "Sunfire TGR-3, TGP-5", 9600, {10060, 11032}, {10086, 11040, 11041}},
        {47, "Sunfire TGR-401, TGP-401", 19200, {10086, 11040, 11041}, {10060, 11032}},
    };
    for (std::size_t i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.id);
        EXPECT_EQ(defs[i]->InterfaceID(), c.id);
        EXPECT_EQ(NarrowText(defs[i]->DisplayName()), c.name);
        EXPECT_EQ(defs[i]->Family(), 3);
        EXPECT_EQ(defs[i]->LinkFlags(), 0);
        std::unique_ptr<CDeviceInterface> link(plugIn->CreateDeviceInterface(defs[i].get()));
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->SerialSettings().baud, c.baud);
        EXPECT_EQ(link->SerialSettings().dataBits, 8);
        for (int type : c.accepted) EXPECT_EQ(link->CanAccept(type), 1) << type;
        for (int type : c.refused) EXPECT_EQ(link->CanAccept(type), 0) << type;
    }
    CDeviceInterfaceDef other(19, CQMString("Other"), 3, 0);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&other), nullptr);
    EXPECT_FALSE(CCallLog::Contains("AssertWrap"));
}

TEST_F(SunfireExportsTest, ComponentTypesComeByCategoryInOrderAndOtherIdsGiveNothing) {
    EXPECT_EQ(TypesOf(10), (std::vector<int>{10060, 10086}));
    EXPECT_EQ(TypesOf(11), (std::vector<int>{11032, 11040, 11041}));
    EXPECT_TRUE(TypesOf(18).empty());
    EXPECT_EQ(NarrowText(Defs(11)[0]->TypeName()), "Sunfire TGR-3/TGP-5 Internal AM/FM Tuner");
    EXPECT_EQ(NarrowText(Defs(11)[2]->TypeName()), "Sunfire TGR-401 Internal Sirius Tuner");
    for (int category : {10, 11})
        for (CSystemComponentDef* def : Defs(category)) EXPECT_TRUE(def->AddressLabel().IsEmpty()) << def->TypeID();
    for (int typeId : {10060, 10086}) EXPECT_NE(Make<CAudioZoneCtlr>(typeId), nullptr);
    for (int typeId : {11032, 11040, 11041}) EXPECT_NE(Make<CAudioTuner>(typeId), nullptr);
    EXPECT_EQ(Make<CAudioTuner>(11041)->IsSiriusTuner(), 1);
    EXPECT_EQ(Make<CAudioTuner>(11040)->IsSiriusTuner(), 0);
    for (int typeId : {10061, 11033, 0}) EXPECT_EQ(Create(typeId), nullptr);
    EXPECT_FALSE(CCallLog::Contains("AssertWrap"));
}

TEST_F(SunfireExportsTest, EachReceiverInstallsItsZonesInputsModesAndCommands) {
    struct Case {
        int typeId;
        Names inputs;
        int modes;
        int commands;
        std::string lastCommand;
        bool secondZoneTone;
    };
    const Case cases[] = {
        {10060, {"CD", "TAPE", "TUNER", "PHONO", "8-Channel", "VCR", "VID2", "VID1", "SAT", "DVD"}, 21, 7, "menu: Exit", true},
        {10086,
         {"HD/BD", "SAT", "DVR", "MP3", "DVD", "CABLE", "VCR", "CD", "HD/BD-7.1", "SIRIUS", "TUNER", "FRONT"},
         4, 21, "osd: +10", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeId);
        std::unique_ptr<CAudioZoneCtlr> receiver = Make<CAudioZoneCtlr>(c.typeId);
        receiver->Install();
        EXPECT_EQ(ZoneNames(receiver.get()), (Names{"Main Zone/1", "Zone 2/2"}));
        EXPECT_EQ(Inputs(receiver.get()), c.inputs);
        EXPECT_EQ(receiver->NInputs(), static_cast<int>(c.inputs.size()));
        ASSERT_EQ(receiver->NModeCategories(), 1);
        EXPECT_EQ(NarrowText(receiver->ModeCategory(0)->Name()), "Listen Modes");
        EXPECT_EQ(receiver->ModeCategory(0)->NOptions(), c.modes);
        EXPECT_EQ(receiver->NCommands(), c.commands);
        EXPECT_EQ(NarrowText(receiver->CommandName(c.commands - 1)), c.lastCommand);
        EXPECT_EQ(NarrowText(receiver->CommandName(c.commands)), "ERROR");
        EXPECT_EQ(receiver->SoundAdjustmentsAvailable(receiver->Zone(0)), 1);
        EXPECT_EQ(receiver->SoundAdjustmentsAvailable(receiver->Zone(1)), c.secondZoneTone ? 1 : 0);
        const CAudioZone* main = receiver->Zone(0);
        const CAudioZone* second = receiver->Zone(1);
        EXPECT_TRUE(Has(CEventServer::kCommand, main, 1334));
        EXPECT_TRUE(Has(CEventServer::kCommand, main, 1335));
        EXPECT_FALSE(Has(CEventServer::kCommand, second, 1335));
        EXPECT_TRUE(Has(CEventServer::kEvent, second, 2244));
        EXPECT_TRUE(Has(CEventServer::kCommand, second, 1605));
        // The first generation's menu keys; the second generation's zone condition.
        EXPECT_EQ(Has(CEventServer::kCommand, second, 1484), c.typeId == 10060);
        EXPECT_EQ(Has(CEventServer::kCondition, second, 3701), c.typeId == 10086);
    }
}

// Settings saved before the zones had their events: the first generation gives them their events
// as it reads them, the second does not.
TEST_F(SunfireExportsTest, ReadingOlderFirstGenerationSettingsRepairsTheZoneEvents) {
    for (int typeId : {10060, 10086}) {
        SCOPED_TRACE(typeId);
        std::unique_ptr<CAudioZoneCtlr> saved = Make<CAudioZoneCtlr>(typeId);
        saved->Install();
        saved->Zone(1)->SetName(CQMString("Patio"));
        {
            CQMFile file(u"\\sunfire.dat");
            ASSERT_TRUE(file.Open(CQMFile::kWrite));
            ASSERT_EQ(saved->WriteData(&file, 400), 1);
        }
        CEventServer::Clear();
        std::unique_ptr<CAudioZoneCtlr> receiver = Make<CAudioZoneCtlr>(typeId);
        CQMFile file(u"\\sunfire.dat");
        ASSERT_TRUE(file.Open(CQMFile::kRead));
        ASSERT_EQ(receiver->ReadData(&file, 400), 1);
        EXPECT_EQ(NarrowText(receiver->Zone(1)->Name()), "Patio");
        EXPECT_EQ(receiver->Zone(1)->ID(), saved->Zone(1)->ID());
        EXPECT_EQ(Has(CEventServer::kEvent, receiver->Zone(0), 2242), typeId == 10060);
        EXPECT_EQ(Has(CEventServer::kCommand, receiver->Zone(1), 1468), typeId == 10060);
        // Events already there are not registered again.
        const std::size_t entries = CEventServer::Entries().size();
        CQMFile again(u"\\sunfire.dat");
        ASSERT_TRUE(again.Open(CQMFile::kRead));
        ASSERT_EQ(Make<CAudioZoneCtlr>(typeId)->ReadData(&again, 400), 1);
        EXPECT_EQ(CEventServer::Entries().size(), entries);
    }
}

TEST_F(SunfireExportsTest, ComponentsWithoutALinkFreeTheirCommandsAndStillRegisterState) {
    std::unique_ptr<CAudioZoneCtlr> receiver = Make<CAudioZoneCtlr>(10060);
    receiver->Install();
    CAudioZone* zone = receiver->Zone(0);
    EXPECT_EQ(receiver->SetActiveSource(zone, receiver->Source(3)), 1);
    EXPECT_EQ(zone->IsOn(), 1);
    EXPECT_EQ(receiver->SetZoneVolume(zone, 45), 1);
    EXPECT_EQ(receiver->ExecuteCommand(zone, 7), 1);
    receiver->ZoneCommand(nullptr, 5051, 0, 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(sunfire, 393)"));
    std::unique_ptr<CAudioZoneCtlr> receiver401 = Make<CAudioZoneCtlr>(10086);
    receiver401->Install();
    EXPECT_EQ(receiver401->SetActiveSource(receiver401->Zone(1), receiver401->Source(11)), 1);
    EXPECT_EQ(receiver401->Zone(1)->IsOn(), 1);
    receiver401->ZoneCommand(nullptr, 5050, 0, 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(sunfire401, 408)"));
    std::unique_ptr<CAudioTuner> tuner = Make<CAudioTuner>(11040);
    EXPECT_EQ(tuner->SeekUp(nullptr), 0);  // off
    tuner->TunerOn();
    EXPECT_EQ(tuner->SeekUp(nullptr), 1);
    EXPECT_EQ(tuner->TuneTo(1015, 0, nullptr), 1);
}

}  // namespace
