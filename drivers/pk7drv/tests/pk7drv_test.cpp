// The plug-in's exports, loaded as the core loads them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7irtx.h"
#include "drivers/pk7drv/pk7server.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/runtime/calllog.h"

namespace {

// Loads the driver named by QM_PK7DRV_PLUGIN and checks what its exports list and create. The
// fixture's helpers fetch definitions by category and build components by type number, while the
// interface test empties the plug-in's list itself and feeds a definition back to get a server.
// The call log tells refusals apart: its AssertWrap entries show which ones count as errors. A
// last test checks the exported symbols.
class PK7DrvExports : public qmtest::PluginExportsTest {
protected:
    PK7DrvExports() : PluginExportsTest(QM_PK7DRV_PLUGIN) {}
};

TEST_F(PK7DrvExports, ListsTheIRSenderAndTheRemoteAndMakesThem) {
    for (const auto& [category, type] : {std::pair{15, 15003}, std::pair{23, 22001}}) {
        const std::vector<CSystemComponentDef*> defs = Defs(category);
        ASSERT_EQ(defs.size(), 1u) << category;
        EXPECT_EQ(defs[0]->TypeID(), type);
        EXPECT_TRUE(defs[0]->TypeName() == "KEVA PK7");
        EXPECT_TRUE(defs[0]->AddressLabel() == "");
        EXPECT_EQ(defs[0]->Setting1(), 1048576);
        EXPECT_EQ(defs[0]->Setting2(), 0);
    }
    for (int category : {0, 3, 10, 22}) EXPECT_TRUE(TypesOf(category).empty()) << category;
    EXPECT_NE(dynamic_cast<CPK7IR_TX*>(Create(15003).get()), nullptr);
    EXPECT_NE(dynamic_cast<CPK7Device*>(Create(22001).get()), nullptr);
    // An unlisted type gives null quietly: the log check that follows finds no assertion.
    EXPECT_EQ(Create(22000), nullptr);
    EXPECT_EQ(CCallLog::Count("AssertWrap("), 0);
}

TEST_F(PK7DrvExports, OffersTheServerToTheUserInterfaceFamilyAndTheIRSenders) {
    CQMObList list;
    plugIn->LoadDeviceInterfaces(&list);
    // The list holds raw pointers, so each definition gets an owner as it is removed; defs[0] must
    // stay alive for CreateDeviceInterface below.
    std::vector<std::unique_ptr<CDeviceInterfaceDef>> defs;
    while (!list.IsEmpty()) defs.emplace_back(static_cast<CDeviceInterfaceDef*>(list.RemoveHead()));
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_EQ(defs[0]->InterfaceID(), 66);
    EXPECT_TRUE(defs[0]->DisplayName() == "KEVA PK7 Controller");
    EXPECT_EQ(defs[0]->Family(), 23);
    EXPECT_EQ(defs[0]->LinkFlags(), 264);
    EXPECT_EQ(defs[0]->Families(), std::vector<int>{15});

    std::unique_ptr<CDeviceInterface> link(plugIn->CreateDeviceInterface(defs[0].get()));
    auto* server = dynamic_cast<CPK7Server*>(link.get());
    ASSERT_NE(server, nullptr);
    for (int type : {22001, 15003}) EXPECT_EQ(server->CanAccept(type), 1) << type;
    for (int type : {22000, 15002}) EXPECT_EQ(server->CanAccept(type), 0) << type;
    // A server the house gave no UDP port has nothing to run.
    EXPECT_EQ(server->Run(), -1);
    EXPECT_EQ(CCallLog::Count("AssertWrap("), 0);

    // Differs from the offered definition in its ID, 65 against 66. This refusal does log an
    // assertion, and since the log held none just before, the count of 1 belongs to this call.
    CDeviceInterfaceDef other(65, "Other", 23, 0);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&other), nullptr);
    EXPECT_EQ(CCallLog::Count("AssertWrap(pk7drv, 74)"), 1);
}

TEST(PK7DrvSymbols, ExportsTheDriverFunctionsAndEmptyAudioOnes) { qmtest::ExpectDriverExportsOnly(QM_PK7DRV_PLUGIN); }

}  // namespace
