// The plug-in's exports, loaded as the core loads them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "drivers/tekmardrv/Tekmar_Interface_COM.h"
#include "drivers/tekmardrv/Tekmar_TStat.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/runtime/calllog.h"

namespace {

class TekmarDrvExports : public qmtest::PluginExportsTest {
protected:
    TekmarDrvExports() : PluginExportsTest(QM_TEKMARDRV_PLUGIN) {}
};

TEST_F(TekmarDrvExports, ListsTheThermostatAndMakesItAlone) {
    const std::vector<CSystemComponentDef*> climate = Defs(4);
    // An ASSERT, since the lines below read the first element.
    ASSERT_EQ(climate.size(), 1u);
    EXPECT_EQ(climate[0]->TypeID(), 2012);
    EXPECT_TRUE(climate[0]->TypeName() == "Tekmar Thermostat");
    EXPECT_TRUE(climate[0]->AddressLabel() == "Thermostat ID");
    for (int category : {0, 1, 3, 17}) EXPECT_TRUE(TypesOf(category).empty()) << category;
    const std::unique_ptr<CSystemComponent> thermostat = Create(2012);
    auto* tekmar = dynamic_cast<CThermostatTekmar*>(thermostat.get());
    // The cast gives null for an object of another class, and the reads below need a real one.
    ASSERT_NE(tekmar, nullptr);
    // It keeps no program of its own: the core runs its schedule.
    EXPECT_EQ(tekmar->KeepsOwnSchedule(), 0);
    EXPECT_EQ(tekmar->m_nClientSetting1, 9999);
    // A component type the plug-in does not make gives null quietly: the assertion count below
    // stays zero.
    EXPECT_EQ(Create(2001), nullptr);
    EXPECT_EQ(CCallLog::Count("AssertWrap("), 0);
}

TEST_F(TekmarDrvExports, InterfaceFiftySixIsTheNetworkAndOthersAreRefused) {
    // The list holds bare pointers; the loop below drains it into unique_ptrs, which delete the
    // definitions at the end of the test.
    CQMObList list;
    plugIn->LoadDeviceInterfaces(&list);
    std::vector<std::unique_ptr<CDeviceInterfaceDef>> defs;
    while (!list.IsEmpty()) defs.emplace_back(static_cast<CDeviceInterfaceDef*>(list.RemoveHead()));
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_EQ(defs[0]->InterfaceID(), 56);
    EXPECT_TRUE(defs[0]->DisplayName() == "Tekmar RS232 Network");
    EXPECT_EQ(defs[0]->Family(), 4);
    EXPECT_EQ(defs[0]->LinkFlags(), 4);
    // Declared after the definitions, the link is destroyed before the one it was created from.
    std::unique_ptr<CDeviceInterface> link(plugIn->CreateDeviceInterface(defs[0].get()));
    auto* tekmar = dynamic_cast<CInterfaceTekmar_COM*>(link.get());
    ASSERT_NE(tekmar, nullptr);
    EXPECT_EQ(tekmar->CanAccept(2012), 1);
    EXPECT_EQ(tekmar->CanAccept(2011), 0);
    EXPECT_EQ(tekmar->Ready(), 1);
    // Has to be checked before the refused interface below, which logs an AssertWrap entry.
    EXPECT_EQ(CCallLog::Count("AssertWrap("), 0);
    CDeviceInterfaceDef other(1, "Other", 4, 0);
    // Unlike an unknown component type, an unknown interface number is logged as an assertion as
    // well as giving null.
    EXPECT_EQ(plugIn->CreateDeviceInterface(&other), nullptr);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(tekmardrv, 73)"));
}

TEST(TekmarDrvSymbols, ExportsTheFourFunctionsAndNoAudioOnes) { qmtest::ExpectFourExportsOnly(QM_TEKMARDRV_PLUGIN); }

}  // namespace
