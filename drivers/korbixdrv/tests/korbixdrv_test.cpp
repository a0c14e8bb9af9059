// The plug-in's exports, loaded as the core loads them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "drivers/korbixdrv/bq2interface.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/runtime/calllog.h"

namespace {

// Checks the plug-in through its exports: the component definitions it lists by category, the
// objects it creates by type number, and the converter interface it offers. The fixture's
// constructor names the library to load, and the tests then work on that loaded plug-in. The call
// log serves as a second result, since refusals are told apart by whether they log an assertion.
class KorbixDrvExports : public qmtest::PluginExportsTest {
protected:
    KorbixDrvExports() : PluginExportsTest(QM_KORBIXDRV_PLUGIN) {}
};

TEST_F(KorbixDrvExports, ListsTheAmplifiersAndMatricesThenTheKeypad) {
    EXPECT_EQ(TypesOf(10), (std::vector<int>{10121, 10122, 10123, 10124, 10147, 10148}));
    // Index 4 relies on the order checked just above, where the fifth type is 10147.
    EXPECT_TRUE(Defs(10)[4]->TypeName() == "KEVA W3434F (Single Chassis Mode)");
    const std::vector<CSystemComponentDef*> keypads = Defs(23);
    ASSERT_EQ(keypads.size(), 1u);
    EXPECT_EQ(keypads[0]->TypeID(), 22000);
    EXPECT_TRUE(keypads[0]->TypeName() == "KEVA RV5");
    EXPECT_TRUE(keypads[0]->AddressLabel() == "Korbix ID");
    EXPECT_EQ(keypads[0]->Setting1(), 0x100000);
    for (int category : {3, 11, 16}) EXPECT_TRUE(TypesOf(category).empty()) << category;

    EXPECT_NE(dynamic_cast<CUKOQM*>(Create(22000).get()), nullptr);
    // A type that is not listed gives null quietly: the assertion count below must still be zero.
    EXPECT_EQ(Create(10125), nullptr);
    EXPECT_EQ(CCallLog::Count("AssertWrap("), 0);
}

TEST_F(KorbixDrvExports, OffersTheConverterToBothFamiliesItServes) {
    CQMObList list;
    plugIn->LoadDeviceInterfaces(&list);
    // Each definition taken off the list is owned here at once, so a failed ASSERT that leaves the
    // test early still frees them.
    std::vector<std::unique_ptr<CDeviceInterfaceDef>> defs;
    while (!list.IsEmpty()) defs.emplace_back(static_cast<CDeviceInterfaceDef*>(list.RemoveHead()));
    ASSERT_EQ(defs.size(), 2u);
    for (const auto& def : defs) {
        EXPECT_EQ(def->InterfaceID(), 59);
        EXPECT_TRUE(def->DisplayName() == "Korbix BQ2");
        EXPECT_EQ(def->LinkFlags(), 0);
    }
    // The two definitions mirror each other: 23 with 3 as its further family, then 3 with 23.
    EXPECT_EQ(defs[0]->Family(), 23);
    EXPECT_EQ(defs[0]->Families(), std::vector<int>{3});
    EXPECT_EQ(defs[1]->Family(), 3);
    EXPECT_EQ(defs[1]->Families(), std::vector<int>{23});
    std::unique_ptr<CDeviceInterface> link(plugIn->CreateDeviceInterface(defs[0].get()));
    auto* bq2 = dynamic_cast<CBQ2Interface*>(link.get());
    ASSERT_NE(bq2, nullptr);
    // The link accepts more than this plug-in lists: 14003 and 15002 are in neither category
    // checked in the test above.
    for (int type : {10121, 10124, 10147, 10148, 14003, 15002, 22000}) EXPECT_EQ(bq2->CanAccept(type), 1) << type;
    for (int type : {10125, 10146, 22001}) EXPECT_EQ(bq2->CanAccept(type), 0) << type;
    EXPECT_EQ(bq2->CanAccept(22000, 5), 1);
    const platform::SerialSettings& serial = bq2->SerialSettings();
    EXPECT_EQ(serial.portMode, 0);
    EXPECT_EQ(serial.baud, 57600);
    EXPECT_EQ(serial.parity, 0);
    EXPECT_EQ(serial.dataBits, 8);
    EXPECT_EQ(serial.stopBits, 1);
    EXPECT_EQ(CCallLog::Count("AssertWrap("), 0);
    // Only the ID, 58 instead of 59, needs to differ for the refusal. Unlike an unlisted component
    // type, it logs one assertion, counted from the zero checked just before.
    CDeviceInterfaceDef other(58, "Other", 3, 0);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&other), nullptr);
    EXPECT_EQ(CCallLog::Count("AssertWrap(korbixdrv"), 1);
}

TEST(KorbixDrvSymbols, ExportsTheFourFunctionsOnly) { qmtest::ExpectFourExportsOnly(QM_KORBIXDRV_PLUGIN); }

}  // namespace
