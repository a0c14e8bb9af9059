// The plug-in's exports, loaded as the core loads them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/support/pluginexportstest.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/runtime/calllog.h"

namespace {

class HAIDrvExports : public qmtest::PluginExportsTest {
protected:
    HAIDrvExports() : PluginExportsTest(QM_HAIDRV_PLUGIN) {}
};

TEST_F(HAIDrvExports, ListsOneTypeInEachOfItsThreeCategories) {
    struct Row {
        int category;
        int type;
        const char* name;
        const char* label;
    };
    for (const Row& row : {Row{0, 1003, "HAI Omni Series", ""}, Row{1, 3005, "HAI Lighting Controller", ""},
                           Row{4, 2003, "HAI Omni Series Thermostat", "Thermostat ID"}}) {
        const std::vector<CSystemComponentDef*> defs = Defs(row.category);
        ASSERT_EQ(defs.size(), 1u) << row.category;
        EXPECT_EQ(defs[0]->TypeID(), row.type);
        EXPECT_TRUE(defs[0]->TypeName() == row.name) << row.name;
        EXPECT_TRUE(defs[0]->AddressLabel() == row.label) << row.name;
    }
    for (int category : {2, 3, 10, 16}) EXPECT_TRUE(TypesOf(category).empty()) << category;
    EXPECT_EQ(Create(1004), nullptr);
    for (int type : {1003, 3005, 2003}) EXPECT_NE(Create(type), nullptr) << type;
    EXPECT_EQ(CCallLog::Count("AssertWrap("), 0);
}

TEST_F(HAIDrvExports, ListsTheOmniNetworkThenTheThermostatNetworkAndReportsOtherIds) {
    CQMObList list;
    plugIn->LoadDeviceInterfaces(&list);
    std::vector<std::unique_ptr<CDeviceInterfaceDef>> defs;
    while (!list.IsEmpty()) defs.emplace_back(static_cast<CDeviceInterfaceDef*>(list.RemoveHead()));
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[0]->InterfaceID(), 4);
    EXPECT_TRUE(defs[0]->DisplayName() == "HAI Omni Network");
    EXPECT_EQ(defs[0]->Family(), 0);
    EXPECT_EQ(defs[0]->LinkFlags(), 4);
    EXPECT_EQ(defs[0]->Families(), (std::vector<int>{1, 4}));
    EXPECT_EQ(defs[1]->InterfaceID(), 5);
    EXPECT_TRUE(defs[1]->DisplayName() == "HAI Stand-Alone Thermostat Network");
    EXPECT_EQ(defs[1]->Family(), 4);
    EXPECT_EQ(defs[1]->LinkFlags(), 4);
    EXPECT_TRUE(defs[1]->Families().empty());
    EXPECT_EQ(CCallLog::Count("AssertWrap("), 0);

    // The Omni network takes all three components, the stand-alone network only the thermostats.
    std::unique_ptr<CDeviceInterface> omni(plugIn->CreateDeviceInterface(defs[0].get()));
    ASSERT_NE(omni, nullptr);
    EXPECT_TRUE(omni->CanAccept(1003));
    EXPECT_TRUE(omni->CanAccept(3005));
    EXPECT_TRUE(omni->CanAccept(2003));
    std::unique_ptr<CDeviceInterface> thermostats(plugIn->CreateDeviceInterface(defs[1].get()));
    ASSERT_NE(thermostats, nullptr);
    for (int type : {1003, 3005, 2003}) EXPECT_EQ(thermostats->CanAccept(type), type == 2003) << type;
    EXPECT_EQ(CCallLog::Count("AssertWrap("), 0);

    CDeviceInterfaceDef other(6, "Other", 0, 4);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&other), nullptr);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(haidrv, 80)"));
}

TEST(HAIDrvSymbols, ExportsTheFourFunctionsOnly) { qmtest::ExpectFourExportsOnly(QM_HAIDRV_PLUGIN); }

}  // namespace
