// The plug-in's exports, loaded as the core loads them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "drivers/carrierdrv/carrierinterface.h"
#include "drivers/carrierdrv/carriertstat.h"
#include "drivers/carrierdrv/interfaceczii_com.h"
#include "drivers/carrierdrv/thermostatczii.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/runtime/calllog.h"

namespace {

// Loads the built plug-in and checks it from outside: what it lists, what it makes from the listed
// ids, and the state those objects have when new. Ids go from list to factory, so a thermostat or
// interface made here must match the entry that announced it. No serial port is opened by the
// tests, so refused commands and default settings are what they can see. The call log is the
// shared record in which failed assertions inside the plug-in show up.
class CarrierDrvExports : public qmtest::PluginExportsTest {
protected:
    CarrierDrvExports() : PluginExportsTest(QM_CARRIERDRV_PLUGIN) {}
};

TEST_F(CarrierDrvExports, ListsTheComfortZoneThenTheInfinityThermostatAndMakesBoth) {
    const std::vector<CSystemComponentDef*> climate = Defs(4);
    ASSERT_EQ(climate.size(), 2u);
    EXPECT_EQ(climate[0]->TypeID(), 2013);
    EXPECT_TRUE(climate[0]->TypeName() == "Carrier CZII Thermostat");
    EXPECT_TRUE(climate[0]->AddressLabel() == "Thermostat ID");
    EXPECT_EQ(climate[1]->TypeID(), 2008);
    EXPECT_TRUE(climate[1]->TypeName() == "Carrier Infinity Thermostat");
    EXPECT_TRUE(climate[1]->AddressLabel() == "System/Zone");
    // A type listed under a second category would be offered twice; the streamed number names the
    // category that failed.
    for (int category : {0, 1, 10, 16}) EXPECT_TRUE(TypesOf(category).empty()) << category;

    auto thermostat = Create(2008);
    auto* infinity = dynamic_cast<CCarrierTStat*>(thermostat.get());
    // Fatal, because the lines below dereference the cast pointer.
    ASSERT_NE(infinity, nullptr);
    // Auto, emergency heat and three fan speeds; fan control.
    EXPECT_EQ(infinity->HVACFlags(), 0x23);
    // Masked, so the other component flags may change without failing this line.
    EXPECT_EQ(infinity->ComponentFlags() & 0x02, 0x02);
    EXPECT_NE(infinity->VentUnitID(), CHVACSystem::kNoUnit);
    EXPECT_EQ(infinity->KeepsOwnSchedule(), 1);
    // Without a link every command is refused and nothing waits.
    EXPECT_EQ(infinity->SetHVACState(3), 0);
    EXPECT_EQ(infinity->CoolSetpoint(CTemp(0, 76, 0)), 0);
    // Must come after the two refused commands, since it shows that neither left anything queued.
    EXPECT_EQ(infinity->CommandStackEmpty(), 1);
    // The zone keeps its program in the master; auto is offered.
    auto zone = Create(2013);
    auto* czii = dynamic_cast<CThermostatCZII*>(zone.get());
    ASSERT_NE(czii, nullptr);
    EXPECT_EQ(czii->KeepsOwnSchedule(), 1);
    EXPECT_EQ(czii->HVACFlags() & CHVACSystem::kAutoOffered, CHVACSystem::kAutoOffered);
    EXPECT_EQ(czii->m_nClientSetting1, 8);
    EXPECT_EQ(czii->ZoneState(), 0);
    EXPECT_EQ(czii->SetHVACState(1), 0);
    // 2004 is not among the listed types: the result is null, and the count below shows that this
    // refusal logs no assertion, unlike that of an unknown interface.
    EXPECT_EQ(Create(2004), nullptr);
    EXPECT_EQ(CCallLog::Count("AssertWrap("), 0);
}

TEST_F(CarrierDrvExports, ListsAndMakesBothSystems) {
    CQMObList list;
    plugIn->LoadDeviceInterfaces(&list);
    // RemoveHead takes each definition out of the list, and the unique_ptr then owns it until the
    // test ends, past its use in CreateDeviceInterface.
    std::vector<std::unique_ptr<CDeviceInterfaceDef>> defs;
    while (!list.IsEmpty()) defs.emplace_back(static_cast<CDeviceInterfaceDef*>(list.RemoveHead()));
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[0]->InterfaceID(), 60);
    EXPECT_TRUE(defs[0]->DisplayName() == "Carrier CZII System");
    EXPECT_EQ(defs[1]->InterfaceID(), 32);
    EXPECT_TRUE(defs[1]->DisplayName() == "Carrier Infinity System");
    for (const auto& def : defs) {
        EXPECT_EQ(def->Family(), 4);
        EXPECT_EQ(def->LinkFlags(), 4);
        EXPECT_TRUE(def->Families().empty());
    }
    std::unique_ptr<CDeviceInterface> bus(plugIn->CreateDeviceInterface(defs[0].get()));
    auto* czii = dynamic_cast<CInterfaceCZII_COM*>(bus.get());
    ASSERT_NE(czii, nullptr);
    // Each interface takes its own thermostat type and refuses the other's, so 2013 and 2008 swap
    // results for the second interface below.
    EXPECT_EQ(czii->CanAccept(2013), 1);
    EXPECT_EQ(czii->CanAccept(2008), 0);
    EXPECT_EQ(czii->Ready(), 1);
    // An RS-485 port mode, 9600 8N1.
    const platform::SerialSettings& rs485 = czii->SerialSettings();
    EXPECT_EQ(rs485.portMode, 2);
    EXPECT_EQ(rs485.baud, 9600);
    EXPECT_EQ(rs485.flow, 0);
    EXPECT_EQ(rs485.parity, 0);
    EXPECT_EQ(rs485.dataBits, 8);
    EXPECT_EQ(rs485.stopBits, 1);
    std::unique_ptr<CDeviceInterface> link(plugIn->CreateDeviceInterface(defs[1].get()));
    auto* infinity = dynamic_cast<CCarrierInterface*>(link.get());
    ASSERT_NE(infinity, nullptr);
    EXPECT_EQ(infinity->CanAccept(2008), 1);
    EXPECT_EQ(infinity->CanAccept(2013), 0);
    const platform::SerialSettings& serial = infinity->SerialSettings();
    EXPECT_EQ(serial.portMode, 0);
    EXPECT_EQ(serial.baud, 9600);
    EXPECT_EQ(serial.dataBits, 8);
    EXPECT_EQ(serial.stopBits, 1);
    // Has to precede the unknown definition below, which logs an assertion on purpose and would
    // make this count nonzero.
    EXPECT_EQ(CCallLog::Count("AssertWrap("), 0);
    // 6 is neither 60 nor 32, so the factory returns null and logs the assertion.
    CDeviceInterfaceDef other(6, "Other", 4, 4);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&other), nullptr);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(carrierdrv, 80)"));
}

TEST(CarrierDrvSymbols, ExportsTheFourFunctionsAndNoAudioOnes) { qmtest::ExpectFourExportsOnly(QM_CARRIERDRV_PLUGIN); }

}  // namespace
