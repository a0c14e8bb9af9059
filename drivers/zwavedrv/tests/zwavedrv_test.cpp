// The plug-in's exports, loaded as the core loads them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "drivers/zwavedrv/ZWave_LevitonCOM.h"
#include "drivers/zwavedrv/ZWave_Light.h"
#include "drivers/zwavedrv/ZWave_TStat_WDTC20.h"
#include "drivers/zwavedrv/zwavelight.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/runtime/calllog.h"
#include "varkel/plugins/deviceinterfacedef.h"

namespace {

// Loads the built plug-in and checks what it offers through its exports: the component types
// listed per category, the class each type number creates, and the interface definitions with the
// links made from them. The base class supplies plugIn and the Defs, TypesOf and Create helpers.
// Each test reads the definitions first and then creates objects, so a wrong number in either half
// shows.
class ZWaveDrvExports : public qmtest::PluginExportsTest {
protected:
    ZWaveDrvExports() : PluginExportsTest(QM_ZWAVEDRV_PLUGIN) {}
};

TEST_F(ZWaveDrvExports, ListsTheTwoLightingTypesAndTheThermostat) {
    const std::vector<CSystemComponentDef*> lighting = Defs(1);
    ASSERT_EQ(lighting.size(), 2u);
    EXPECT_EQ(lighting[0]->TypeID(), 3035);
    EXPECT_TRUE(lighting[0]->TypeName() == "Leviton Z-Wave RS232 Controller");
    EXPECT_EQ(lighting[1]->TypeID(), 3026);
    EXPECT_TRUE(lighting[1]->TypeName() == "ZWave RS232 Lighting Controller");
    const std::vector<CSystemComponentDef*> climate = Defs(4);
    ASSERT_EQ(climate.size(), 1u);
    EXPECT_EQ(climate[0]->TypeID(), 2011);
    EXPECT_TRUE(climate[0]->TypeName() == "Z-Wave Thermostat WDTC-20");
    EXPECT_TRUE(climate[0]->AddressLabel() == "Thermostat ID");
    for (int category : {0, 2, 3, 5, 16}) EXPECT_TRUE(TypesOf(category).empty()) << category;
    // The casts tie each number to its class, so two swapped entries are noticed; an unlisted
    // number such as 3040 gives null.
    EXPECT_NE(dynamic_cast<CZWaveLightDeviceCtrl*>(Create(3035).get()), nullptr);
    EXPECT_NE(dynamic_cast<CThermostatZWaveWDTC20*>(Create(2011).get()), nullptr);
    EXPECT_NE(dynamic_cast<CZWave*>(Create(3026).get()), nullptr);
    EXPECT_EQ(Create(3040), nullptr);
}

TEST_F(ZWaveDrvExports, BothInterfaceIdsCreateTheLevitonInterfaceAndOthersAreRefused) {
    CQMObList list;
    plugIn->LoadDeviceInterfaces(&list);
    // The list holds bare pointers; the unique_ptrs free the definitions even when an assertion
    // ends the test early.
    std::vector<std::unique_ptr<CDeviceInterfaceDef>> defs;
    while (!list.IsEmpty()) defs.emplace_back(static_cast<CDeviceInterfaceDef*>(list.RemoveHead()));
    ASSERT_EQ(defs.size(), 2u);
    // Each row is interface ID, family and the single entry of Families(): 54 has 4 and lists 1,
    // 55 the reverse.
    const int expected[2][3] = {{54, 4, 1}, {55, 1, 4}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(defs[i]->InterfaceID(), expected[i][0]);
        EXPECT_TRUE(defs[i]->DisplayName() == "Leviton Z-Wave RS232 Network");
        EXPECT_EQ(defs[i]->Family(), expected[i][1]);
        EXPECT_EQ(defs[i]->Families(), std::vector<int>{expected[i][2]});
        std::unique_ptr<CDeviceInterface> link(plugIn->CreateDeviceInterface(defs[i].get()));
        auto* zwave = dynamic_cast<CZWaveLevitonCOM*>(link.get());
        ASSERT_NE(zwave, nullptr);
        EXPECT_EQ(zwave->CanAccept(3035), 1);
        EXPECT_EQ(zwave->CanAccept(2011), 1);
        // 3026 drives a serial port of its own, so this link does not take it.
        EXPECT_EQ(zwave->CanAccept(3026), 0);
        EXPECT_EQ(zwave->Ready(), 1);
    }
    // Nothing has asserted so far, so the assertion found below can only come from refusing ID 56.
    EXPECT_EQ(CCallLog::Count("AssertWrap("), 0);
    CDeviceInterfaceDef other(56, "Other", 1, 0);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&other), nullptr);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(zwavedrv, 84)"));
}

}  // namespace
