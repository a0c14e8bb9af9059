// The plug-in's exports, loaded as the core loads them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "drivers/knxtapkodrv/KNX_IOCtlr.h"
#include "drivers/knxtapkodrv/KNX_Light.h"
#include "drivers/knxtapkodrv/KNX_TStat.h"
#include "drivers/knxtapkodrv/KNX_TapkoCOM.h"
#include "platform/sharedlibrary.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/runtime/calllog.h"
#include "varkel/plugins/deviceinterfacedef.h"

namespace {

class KnxTapkoDrvExports : public qmtest::PluginExportsTest {
protected:
    KnxTapkoDrvExports() : PluginExportsTest(QM_KNXTAPKODRV_PLUGIN) {}
};

TEST_F(KnxTapkoDrvExports, ExportsTheFourFunctionsOnly) {
    platform::SharedLibrary library;
    std::string error;
    ASSERT_TRUE(library.Open(QM_KNXTAPKODRV_PLUGIN, &error)) << error;
    for (const char* name : {"LoadSystemComponentDefs", "CreateSystemComponent", "LoadDeviceInterfaces", "CreateDeviceInterface"})
        EXPECT_NE(library.Symbol(name), nullptr) << name;
    for (const char* name : {"LoadAudioServices", "_Z20GroupAddressFromTextRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE"})
        EXPECT_EQ(library.Symbol(name), nullptr) << name;
}

TEST_F(KnxTapkoDrvExports, ListsOneComponentTypeInEachOfFourCategories) {
    struct Row {
        int category, type;
        const char *name, *label;
    };
    for (const Row& row : {Row{1, 3040, "Tapko SIM-KNX", ""}, Row{4, 2014, "KNX Thermostat", "Thermostat ID"},
                           Row{16, 16201, "Tapko SIM-KNX", ""}, Row{17, 17007, "Tapko SIM-KNX", ""}}) {
        const std::vector<CSystemComponentDef*> defs = Defs(row.category);
        ASSERT_EQ(defs.size(), 1u) << row.category;
        EXPECT_EQ(defs[0]->TypeID(), row.type);
        EXPECT_TRUE(defs[0]->TypeName() == row.name) << row.type;
        EXPECT_TRUE(defs[0]->AddressLabel() == row.label) << row.type;
    }
    for (int category : {0, 2, 3, 5, 15, 18}) EXPECT_TRUE(TypesOf(category).empty()) << category;
    EXPECT_NE(dynamic_cast<CLightDeviceCtrlKNX*>(Create(3040).get()), nullptr);
    EXPECT_NE(dynamic_cast<CThermostatKNX*>(Create(2014).get()), nullptr);
    EXPECT_NE(dynamic_cast<CIOCtlrKNX_TX*>(Create(16201).get()), nullptr);
    EXPECT_NE(dynamic_cast<CIOCtlrKNX_RX*>(Create(17007).get()), nullptr);
    EXPECT_EQ(Create(3041), nullptr);
}

TEST_F(KnxTapkoDrvExports, RegistersThreeInterfacesEachCarryingTheThreeFamilies) {
    CQMObList list;
    plugIn->LoadDeviceInterfaces(&list);
    std::vector<std::unique_ptr<CDeviceInterfaceDef>> defs;
    while (!list.IsEmpty()) defs.emplace_back(static_cast<CDeviceInterfaceDef*>(list.RemoveHead()));
    ASSERT_EQ(defs.size(), 3u);
    const int expected[3][3] = {{72, 4, 1}, {73, 1, 4}, {74, 14, 4}};
    const std::vector<int> added[3] = {{1, 14}, {4, 14}, {4, 1}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(defs[i]->InterfaceID(), expected[i][0]);
        EXPECT_TRUE(defs[i]->DisplayName() == "Tapko SIM-KNX");
        EXPECT_EQ(defs[i]->Family(), expected[i][1]);
        EXPECT_EQ(defs[i]->Families(), added[i]);
        std::unique_ptr<CDeviceInterface> link(plugIn->CreateDeviceInterface(defs[i].get()));
        auto* knx = dynamic_cast<CKNXTapkoCOM*>(link.get());
        ASSERT_NE(knx, nullptr);
        for (int type : {2014, 3040, 16201, 17007}) EXPECT_EQ(knx->CanAccept(type), 1) << type;
        EXPECT_EQ(knx->CanAccept(3015), 0);
    }
    EXPECT_EQ(CCallLog::Count("AssertWrap("), 0);
    CDeviceInterfaceDef other(75, "Other", 4, 0);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&other), nullptr);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(knxtapkodrv, 105)"));
}

}  // namespace
