// The plug-in's exports, loaded as the core loads them.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "drivers/irrigationdrv/huntersrc.h"
#include "drivers/irrigationdrv/rain8net.h"
#include "drivers/irrigationdrv/rain8netinterface.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/plugins/deviceinterfacedef.h"

namespace {

// Passes the plug-in under test to the shared fixture, through which the tests list its types and
// create its components.
class IrrigationDrvExports : public qmtest::PluginExportsTest {
protected:
    IrrigationDrvExports() : PluginExportsTest(QM_IRRIGATIONDRV_PLUGIN) {}
};

TEST_F(IrrigationDrvExports, ListsTheRain8netAndTheHunterAsIrrigationControllersOnly) {
    const std::vector<CSystemComponentDef*> defs = Defs(7);
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[0]->TypeID(), 7002);
    EXPECT_TRUE(defs[0]->TypeName() == "Rain8net");
    EXPECT_TRUE(defs[0]->AddressLabel() == "Address");
    EXPECT_EQ(defs[1]->TypeID(), 7003);
    EXPECT_TRUE(defs[1]->TypeName() == "Hunter SRC, Pro-C, ICC");
    EXPECT_TRUE(defs[1]->AddressLabel() == "");
    // The plug-in must offer nothing in these other categories.
    for (int category : {0, 4, 10, 12, 16}) EXPECT_TRUE(TypesOf(category).empty()) << category;

    auto rain8 = Create(7002);
    // Fatal on failure, since the next lines use the result of the same cast without checking it.
    ASSERT_NE(dynamic_cast<CRain8net*>(rain8.get()), nullptr);
    EXPECT_TRUE(dynamic_cast<CRain8net*>(rain8.get())->Warning() == "WARNING: Only ONE Rain8 device should be connected");
    EXPECT_EQ(dynamic_cast<CRain8net*>(rain8.get())->MaxZones(), 8);
    auto hunter = Create(7003);
    auto* src = dynamic_cast<CHunterSRC*>(hunter.get());
    ASSERT_NE(src, nullptr);
    EXPECT_EQ(src->MaxZones(), 64);
    // Comparing tuples checks the values together, and a failure shows all of them.
    EXPECT_EQ(std::make_tuple(src->Param1(), src->Param2()), std::make_tuple(256, 1000));
    const platform::SerialSettings& s = src->SerialSettings();
    EXPECT_EQ(std::make_tuple(s.portMode, s.baud, s.flow, s.parity, s.dataBits, s.stopBits), std::make_tuple(0, 9600, 0, 0, 8, 1));
    // A type number the plug-in does not list gives null, even one right beside its own.
    EXPECT_EQ(Create(7001), nullptr);
}

TEST_F(IrrigationDrvExports, ListsTheRain8netNetworkInFamilySeven) {
    CQMObList list;
    plugIn->LoadDeviceInterfaces(&list);
    std::vector<std::unique_ptr<CDeviceInterfaceDef>> defs;
    while (!list.IsEmpty()) defs.emplace_back(static_cast<CDeviceInterfaceDef*>(list.RemoveHead()));
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_EQ(defs[0]->InterfaceID(), 9);
    EXPECT_TRUE(defs[0]->DisplayName() == "Rain8net Network");
    EXPECT_EQ(defs[0]->Family(), 7);
    EXPECT_EQ(defs[0]->LinkFlags(), 0);
    // Declared after defs, so the interface is destroyed before the definition it was made from.
    std::unique_ptr<CDeviceInterface> link(plugIn->CreateDeviceInterface(defs[0].get()));
    auto* bus = dynamic_cast<CRain8netInterface*>(link.get());
    ASSERT_NE(bus, nullptr);
    // Of these types only the Rain8net unit may join the bus; the Hunter has serial settings of
    // its own.
    for (int type : {7001, 7002, 7003}) EXPECT_EQ(bus->CanAccept(type), type == 7002 ? 1 : 0) << type;
    EXPECT_EQ(std::make_tuple(bus->Param1(), bus->Param2()), std::make_tuple(128, 5000));
    const platform::SerialSettings& s = bus->SerialSettings();
    EXPECT_EQ(std::make_tuple(s.portMode, s.baud, s.flow, s.parity, s.dataBits, s.stopBits), std::make_tuple(0, 4800, 0, 0, 8, 1));
    // Same family but another id: the id must match for an interface to be created.
    CDeviceInterfaceDef other(10, "Other", 7, 0);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&other), nullptr);
}

// Needs no fixture, as the helper is given the plug-in directly.
TEST(IrrigationDrvSymbols, ExportsTheFourFunctionsAndTheFiveEmptyAudioOnes) { qmtest::ExpectDriverExportsOnly(QM_IRRIGATIONDRV_PLUGIN); }

}  // namespace
