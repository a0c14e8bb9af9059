// The plug-in's exports, loaded as the core loads them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "drivers/aprilairedrv/aprilaire.h"
#include "drivers/aprilairedrv/aprilaireinterface.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/runtime/calllog.h"

namespace {

// Loads the plug-in and checks what it offers: which thermostat types and which network it lists,
// and what objects it makes from them. The fixture only names the library; the tests work through
// the base class's Defs(), TypesOf(), Create() and plugIn. No thermostat here has a network behind
// it, so commands are checked only for being taken without an assertion.
class AprilaireDrvExports : public qmtest::PluginExportsTest {
protected:
    AprilaireDrvExports() : PluginExportsTest(QM_APRILAIREDRV_PLUGIN) {}
};

TEST_F(AprilaireDrvExports, ListsThe8870ThenThe8800AndMakesBoth) {
    const std::vector<CSystemComponentDef*> climate = Defs(4);
    ASSERT_EQ(climate.size(), 2u);
    EXPECT_EQ(climate[0]->TypeID(), 2001);
    EXPECT_TRUE(climate[0]->TypeName() == "Aprilaire 8870 Thermostat");
    EXPECT_EQ(climate[1]->TypeID(), 2016);
    EXPECT_TRUE(climate[1]->TypeName() == "Aprilaire 8800 Thermostat");
    for (const CSystemComponentDef* def : climate) EXPECT_TRUE(def->AddressLabel() == "Thermostat ID");
    for (int category : {0, 1, 10, 16}) EXPECT_TRUE(TypesOf(category).empty()) << category;

    // Both objects stay owned here; the casts below only borrow them, and the ASSERT ends the test
    // before a null one is used.
    auto small = Create(2001), large = Create(2016);
    auto* t8870 = dynamic_cast<CAprilaire*>(small.get());
    auto* t8800 = dynamic_cast<CAprilaire*>(large.get());
    ASSERT_TRUE(t8870 && t8800);
    // Both offer auto; the 8800 reports its humidity too. Each runs its own program.
    EXPECT_EQ(t8870->HVACFlags(), 0x01);
    EXPECT_EQ(t8800->HVACFlags(), 0x401);
    EXPECT_EQ(t8800->KeepsOwnSchedule(), 1);
    EXPECT_NE(dynamic_cast<CHVACState_HumidStat*>(CHVACState::Factory(*t8800).get()), nullptr);
    // Without a network the core takes the commands and nothing is sent.
    EXPECT_EQ(t8800->CoolSetpoint(CTemp(0, 76, 0)), 0);
    // 0 is the result without a network; on a connected one the same call returns 1, even when the
    // value is unchanged and nothing is queued.
    EXPECT_EQ(t8800->HumidSetpoint(40), 0);
    EXPECT_EQ(t8800->CommandStackEmpty(), 1);
    EXPECT_EQ(CCallLog::Count("AssertWrap("), 0);
    EXPECT_EQ(t8800->SetHVACState(3), 0);
    // An ID that the plug-in does not list gives null, not some default thermostat.
    EXPECT_EQ(Create(2008), nullptr);
}

TEST_F(AprilaireDrvExports, ListsTheNetworkOnAnRS485Line) {
    CQMObList list;
    plugIn->LoadDeviceInterfaces(&list);
    // RemoveHead() hands out bare pointers, so the vector takes them over and deletes them at the
    // end, also when an ASSERT leaves early.
    std::vector<std::unique_ptr<CDeviceInterfaceDef>> defs;
    while (!list.IsEmpty()) defs.emplace_back(static_cast<CDeviceInterfaceDef*>(list.RemoveHead()));
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_EQ(defs[0]->InterfaceID(), 1);
    EXPECT_TRUE(defs[0]->DisplayName() == "Aprilaire RS485 Network");
    EXPECT_EQ(defs[0]->Family(), 4);
    EXPECT_EQ(defs[0]->LinkFlags(), 4);
    // Declared after defs, so the link is destroyed before the definition it was made from.
    std::unique_ptr<CDeviceInterface> link(plugIn->CreateDeviceInterface(defs[0].get()));
    auto* network = dynamic_cast<CAprilaireInterface*>(link.get());
    ASSERT_NE(network, nullptr);
    for (int type : {2001, 2004, 2008, 2016}) EXPECT_EQ(network->CanAccept(type), type == 2001 || type == 2016 ? 1 : 0) << type;
    const platform::SerialSettings& serial = network->SerialSettings();
    EXPECT_EQ(serial.portMode, 1);
    EXPECT_EQ(serial.baud, 9600);
    EXPECT_EQ(serial.flow, 0);
    EXPECT_EQ(serial.parity, 0);
    EXPECT_EQ(serial.dataBits, 8);
    EXPECT_EQ(serial.stopBits, 1);
    // Family and link flags equal those of the real network, so the refusal cannot come from them.
    CDeviceInterfaceDef other(32, "Other", 4, 4);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&other), nullptr);
    EXPECT_EQ(CCallLog::Count("AssertWrap("), 0);
}

TEST(AprilaireDrvSymbols, ExportsTheFourFunctionsAndTheFiveEmptyAudioOnes) { qmtest::ExpectDriverExportsOnly(QM_APRILAIREDRV_PLUGIN); }

}  // namespace
