// The plug-in's exports, loaded as the core loads them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/qmmsg.h"
#include "drivers/honeywelldrv/enviracom.h"
#include "drivers/honeywelldrv/enviracominterface.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/runtime/calllog.h"

namespace {

// Loads the built plug-in through the shared export fixture and checks what it offers: one climate
// component, one network interface and its zoning choices. Objects are made through the plug-in
// and then cast to their concrete classes, so their settings can be read directly. A separate test
// checks the exported symbols of the same binary.
class HoneywellDrvExports : public qmtest::PluginExportsTest {
protected:
    HoneywellDrvExports() : PluginExportsTest(QM_HONEYWELLDRV_PLUGIN) {}
};

TEST_F(HoneywellDrvExports, ListsTheThermostatAndTheNetworkWithItsZoningChoices) {
    const std::vector<CSystemComponentDef*> climate = Defs(4);
    ASSERT_EQ(climate.size(), 1u);
    EXPECT_EQ(climate[0]->TypeID(), 2002);
    EXPECT_TRUE(climate[0]->TypeName() == "Honeywell Enviracom Thermostat");
    EXPECT_TRUE(climate[0]->AddressLabel() == "Thermostat ID");
    for (int category : {0, 1, 10, 16}) EXPECT_TRUE(TypesOf(category).empty()) << category;
    auto thermostat = Create(2002);
    auto* enviracom = dynamic_cast<CEnviracom*>(thermostat.get());
    // An ASSERT, since the pointer is used right below; a failed cast ends the test here.
    ASSERT_NE(enviracom, nullptr);
    EXPECT_EQ(enviracom->KeepsOwnSchedule(), 1);
    EXPECT_EQ(enviracom->OptionFlags(), 0x40);
    // Without the interface every command is refused.
    EXPECT_EQ(enviracom->HeatSetpoint(CTemp(0, 70, 0)), 0);
    EXPECT_EQ(enviracom->SetHVACState(3), 0);
    // A type number that the plug-in does not list yields no object.
    EXPECT_EQ(Create(2003), nullptr);

    CQMObList list;
    plugIn->LoadDeviceInterfaces(&list);
    // The list gives out bare pointers, so each one removed goes straight into a unique_ptr that
    // deletes it.
    std::vector<std::unique_ptr<CDeviceInterfaceDef>> defs;
    while (!list.IsEmpty()) defs.emplace_back(static_cast<CDeviceInterfaceDef*>(list.RemoveHead()));
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_EQ(defs[0]->InterfaceID(), 2);
    EXPECT_TRUE(defs[0]->DisplayName() == "Honeywell Enviracom Network");
    EXPECT_EQ(defs[0]->Family(), 4);
    EXPECT_EQ(defs[0]->LinkFlags(), 16);
    std::unique_ptr<CDeviceInterface> link(plugIn->CreateDeviceInterface(defs[0].get()));
    auto* network = dynamic_cast<CEnviracomInterface*>(link.get());
    ASSERT_NE(network, nullptr);
    // Of the three types only the thermostat's own, 2002, may be put on this network.
    for (int type : {2001, 2002, 2004}) EXPECT_EQ(network->CanAccept(type), type == 2002 ? 1 : 0) << type;
    EXPECT_EQ(network->SerialSettings().baud, 19200);
    EXPECT_EQ(network->SerialSettings().dataBits, 8);
    EXPECT_EQ(network->SerialSettings().stopBits, 1);
    EXPECT_EQ(network->SerialSettings().parity, 0);
    network->SetConfigDropList(1);
    CQMMSG choices(0, 0);
    ASSERT_EQ(network->LoadConfigDropList(&choices), 1);
    // Reading starts again from the front, and the reads must follow the order of writing: 1, the
    // count 2, then each choice as its text and its value, 0 or 1.
    choices.ResetRead();
    EXPECT_EQ(choices.X_GetInt(), 1);
    EXPECT_EQ(choices.X_GetInt(), 2);
    EXPECT_TRUE(choices.GetString() == "Simple Zoning");
    EXPECT_EQ(choices.X_GetInt(), 0);
    EXPECT_TRUE(choices.GetString() == "Zone Manager Present");
    EXPECT_EQ(choices.X_GetInt(), 1);
    // A definition with a foreign interface number, 32 instead of 2, is refused with null.
    CDeviceInterfaceDef other(32, "Other", 4, 4);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&other), nullptr);
    // Covers the whole test: the refused commands and types above must not have logged an
    // assertion either.
    EXPECT_EQ(CCallLog::Count("AssertWrap("), 0);
}

TEST(HoneywellDrvSymbols, ExportsTheFourFunctionsAndTheFiveEmptyAudioOnes) { qmtest::ExpectDriverExportsOnly(QM_HONEYWELLDRV_PLUGIN); }

}  // namespace
