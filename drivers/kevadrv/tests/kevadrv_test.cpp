// The plug-in's exports, loaded as the core loads them.
#include <gtest/gtest.h>

#include <vector>

#include "common/qmoblist.h"
#include "tests/support/pluginexportstest.h"
#include "drivers/kevadrv/brindle.h"
#include "drivers/kevadrv/hn55interfacers232.h"
#include "drivers/kevadrv/hn55interfacetcp.h"
#include "drivers/kevadrv/kevaHN55Tuner.h"
#include "drivers/kevadrv/kevaHNQZTuner.h"
#include "drivers/kevadrv/kevaZPQ6Tuner.h"
#include "drivers/kevadrv/kevahnqzinterface.h"
#include "drivers/kevadrv/kevazpq6interface.h"
#include "platform/sharedlibrary.h"
#include "varkel/runtime/calllog.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/plugins/plugin.h"
#include "varkel/house/systemcomponent.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

// The base fixture gets the library's path and supplies plugIn, Defs, TypesOf and Create, so most
// tests here work on the plug-in through its exported functions.
class KevaDrvExports : public qmtest::PluginExportsTest {
protected:
    KevaDrvExports() : PluginExportsTest(QM_KEVADRV_PLUGIN) {}
};

TEST_F(KevaDrvExports, ExportsExactlyTheFourFunctions) {
    // The test opens the library itself to look up raw symbols. A failed open must stop it,
    // because the lookups below that expect null would otherwise prove nothing.
    platform::SharedLibrary library;
    std::string error;
    ASSERT_TRUE(library.Open(QM_KEVADRV_PLUGIN, &error)) << error;
    for (const char* name : {"LoadSystemComponentDefs", "CreateSystemComponent", "LoadDeviceInterfaces",
                             "CreateDeviceInterface"})
        EXPECT_NE(library.Symbol(name), nullptr) << name;
    // Five of these are entry points for audio services and files, which this plug-in does not
    // offer. The last is the mangled name of CKEVAInterface::AddCommand(CKEVACommand*): it must
    // not resolve, so class members have to stay out of the library's symbol table.
    for (const char* name : {"LoadAudioServices", "CreateAudioService", "LoadAudioFileTypes", "CreateAudioFile",
                             "CreateAudioShare", "_ZN14CKEVAInterface10AddCommandEP12CKEVACommand"})
        EXPECT_EQ(library.Symbol(name), nullptr) << name;
}

TEST_F(KevaDrvExports, EachCategoryListsItsTypesInTableOrder) {
    // The order is part of the check. 10076 to 10079 come after 10106, so a table sorted by number
    // fails here, as it would for the tuners below, where 11070 precedes 11062.
    EXPECT_EQ(TypesOf(10), (std::vector<int>{10005, 10012, 10013, 10014, 10063, 10064, 10065, 10066, 10099, 10100,
                                         10101, 10102, 10103, 10104, 10105, 10106, 10076, 10077, 10078, 10079}));
    std::vector<CSystemComponentDef*> tuners = Defs(11);
    std::vector<int> tunerIds;
    for (CSystemComponentDef* def : tuners) {
        tunerIds.push_back(def->TypeID());
        EXPECT_TRUE(def->AddressLabel() == "Tuner ID");
        EXPECT_EQ(def->Setting1(), 0);
        EXPECT_EQ(def->Setting2(), 0);
    }
    EXPECT_EQ(tunerIds, (std::vector<int>{11011, 11031, 11059, 11070, 11062}));
    EXPECT_EQ(TypesOf(13), std::vector<int>{13002});
    EXPECT_EQ(TypesOf(16), std::vector<int>{16006});
    EXPECT_EQ(TypesOf(17), std::vector<int>{17005});
    // A category without types has to leave the list empty. The category is printed on failure
    // because the loop hides which one it was.
    for (int category : {0, 1, 3, 12, 18, 23}) EXPECT_TRUE(TypesOf(category).empty()) << category;
    std::vector<CSystemComponentDef*> zoneControllers = Defs(10);
    EXPECT_TRUE(zoneControllers.front()->TypeName() == "KEVA Oktave37 (8 Zone)");
    EXPECT_TRUE(zoneControllers.back()->TypeName() == "KEVA R3.9 AV (24 Zones)");
    EXPECT_TRUE(zoneControllers.back()->AddressLabel().IsEmpty());
}

TEST_F(KevaDrvExports, LinkTypesAndTheirFlags) {
    CQMObList list;
    plugIn->LoadDeviceInterfaces(&list);
    struct Row {
        int id;
        const char* name;
        int flags;
    } rows[] = {{14, "KEVA System", 0},
                {20, "Keva HNQZ AM/FM Tuner", 0},
                {25, "Keva ZP-Q6 Tuner", 0},
                {57, "Keva HN33/HN55 Tuner (Ethernet)", 8},
                {58, "Keva HN33/HN55 Tuner (RS-232)", 2}};
    // The count must be right before the walk, since the loop calls GetNext once per row and would
    // run past the end of a shorter list.
    ASSERT_EQ(list.GetCount(), 5);
    CQMPos pos = list.GetHeadPosition();
    for (const Row& row : rows) {
        // The list holds plain pointers and the caller owns the definitions, so each goes into a
        // unique_ptr as soon as it is taken out.
        std::unique_ptr<CDeviceInterfaceDef> def(static_cast<CDeviceInterfaceDef*>(list.GetNext(pos)));
        EXPECT_EQ(def->InterfaceID(), row.id);
        EXPECT_TRUE(def->DisplayName() == row.name) << row.name;
        EXPECT_EQ(def->Family(), 3);
        EXPECT_EQ(def->LinkFlags(), row.flags);
        EXPECT_TRUE(def->Families().empty());
    }
}

TEST_F(KevaDrvExports, CreatesTheClassOfEachServedType) {
    for (int typeId : {10005, 10012, 10014, 10076, 10079}) EXPECT_EQ(Create(typeId)->ComponentType(), typeId);
    for (int typeId : {10063, 10066, 10099, 10106, 16006, 17005}) EXPECT_NE(Create(typeId), nullptr) << typeId;
    // These numbers lie just outside the served runs, for example 10067 after 10066 and 10075
    // before 10076. They must give null without an assertion, which the count of zero below
    // confirms. An unknown interface, by contrast, is logged.
    for (int typeId : {10015, 10067, 10075, 10080, 10107, 0, 99999}) EXPECT_EQ(Create(typeId), nullptr) << typeId;
    EXPECT_EQ(CCallLog::Count("AssertWrap"), 0);
}

TEST_F(KevaDrvExports, TunersDockAndTheirLinksAreCreated) {
    // The created object is a temporary that lives to the end of the statement, so the cast
    // pointer is compared while the object still exists. Do not keep that pointer in a variable.
    EXPECT_NE(dynamic_cast<CKevaHNQZTuner*>(Create(11011).get()), nullptr);
    EXPECT_NE(dynamic_cast<CKevaZPQ6Tuner*>(Create(11031).get()), nullptr);
    for (int typeId : {11059, 11062, 11070}) EXPECT_NE(dynamic_cast<CKevaHN55Tuner*>(Create(typeId).get()), nullptr);
    EXPECT_NE(dynamic_cast<CBrindle*>(Create(13002).get()), nullptr);
    struct Row {
        int id;
        // A lambda without captures converts to a plain function pointer, which lets each row
        // carry its own cast. The cast of a null link gives null, so a link that was not created
        // fails the row too.
        bool (*is)(CDeviceInterface*);
    } rows[] = {{20, [](CDeviceInterface* l) { return dynamic_cast<CKevaHNQZInterface*>(l) != nullptr; }},
                {25, [](CDeviceInterface* l) { return dynamic_cast<CKevaZPQ6Interface*>(l) != nullptr; }},
                {57, [](CDeviceInterface* l) { return dynamic_cast<CHN55InterfaceTCP*>(l) != nullptr; }},
                {58, [](CDeviceInterface* l) { return dynamic_cast<CHN55InterfaceRS232*>(l) != nullptr; }}};
    for (const Row& row : rows) {
        // The name and the flags differ from the listed ones, for example 0 instead of 8 for
        // interface 57. The class must therefore follow from the interface number.
        CDeviceInterfaceDef def(row.id, "T", 3, 0);
        std::unique_ptr<CDeviceInterface> link(plugIn->CreateDeviceInterface(&def));
        EXPECT_TRUE(row.is(link.get())) << row.id;
    }
    EXPECT_EQ(CCallLog::Count("AssertWrap"), 0);
}

TEST_F(KevaDrvExports, UnknownInterfaceIsReported) {
    CDeviceInterfaceDef bus(14, "KEVA System", 3, 0);
    std::unique_ptr<CDeviceInterface> link(plugIn->CreateDeviceInterface(&bus));
    EXPECT_NE(link, nullptr);
    CDeviceInterfaceDef unknown(15, "Other", 3, 0);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&unknown), nullptr);
    // The entry is matched with its number, so a change of that number fails the test even when
    // the call still returns null.
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(kevadrv, 89)"));
}

}  // namespace
