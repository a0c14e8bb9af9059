// The plug-in's exports, loaded as the core loads them.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>
#include <vector>

#include "drivers/rcsdrv/rcsinterface.h"
#include "drivers/rcsdrv/rcststat.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/runtime/calllog.h"

namespace {

class RCSDrvExports : public qmtest::PluginExportsTest {
protected:
    RCSDrvExports() : PluginExportsTest(QM_RCSDRV_PLUGIN) {}
};

// Checks the two types in listing order, then makes one of each and compares what they report
// about themselves before any network exists.
TEST_F(RCSDrvExports, ListsTheTR16ThenTheTR40AndMakesBoth) {
    const std::vector<CSystemComponentDef*> climate = Defs(4);
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(climate.size(), 2u);
    EXPECT_EQ(climate[0]->TypeID(), 2004);
    EXPECT_TRUE(climate[0]->TypeName() == "RCS TR16 Thermostat");
    EXPECT_EQ(climate[1]->TypeID(), 2005);
    EXPECT_TRUE(climate[1]->TypeName() == "RCS TR40,TR60 Thermostat");
    for (const CSystemComponentDef* def : climate) EXPECT_TRUE(def->AddressLabel() == "Thermostat ID");
    // The other categories asked for must stay empty, so the thermostats turn up under 4 alone.
    for (int category : {0, 1, 10, 16}) EXPECT_TRUE(TypesOf(category).empty()) << category;

    auto tr16 = Create(2004), tr40 = Create(2005);
    // The casts prove that the plug-in made its own thermostat class for both type numbers; a null
    // from either one stops the test before it is used.
    auto* small = dynamic_cast<CRCSTStat*>(tr16.get());
    auto* large = dynamic_cast<CRCSTStat*>(tr40.get());
    ASSERT_TRUE(small && large);
    // The TR40 offers auto; it runs the schedule downloaded into it, the TR16 leaves its to the core.
    EXPECT_EQ(small->HVACFlags(), 0);
    EXPECT_EQ(large->HVACFlags(), 1);
    EXPECT_EQ(small->KeepsOwnSchedule(), 0);
    EXPECT_EQ(large->KeepsOwnSchedule(), 1);
    // Without a network the core takes the commands and nothing is sent.
    EXPECT_EQ(large->SetHVACState(3), 0);
    EXPECT_EQ(large->CoolSetpoint(CTemp(0, 76, 0)), 0);
    // An empty command stack shows that the mode and set point above were not left queued for
    // later.
    EXPECT_EQ(large->CommandStackEmpty(), 1);
    // The number just past the TR40's makes nothing.
    EXPECT_EQ(Create(2006), nullptr);
    EXPECT_EQ(CCallLog::Count("AssertWrap("), 0);
}

// Drains the listed definitions, makes the network from the single one found and checks its
// accepted types and serial settings.
TEST_F(RCSDrvExports, ListsTheNetworkThatTakesExactlyTheTwoThermostats) {
    CQMObList list;
    plugIn->LoadDeviceInterfaces(&list);
    // Each definition taken off the list is owned here from then on. The link is declared later,
    // so it is destroyed before the definition it was made from.
    std::vector<std::unique_ptr<CDeviceInterfaceDef>> defs;
    while (!list.IsEmpty()) defs.emplace_back(static_cast<CDeviceInterfaceDef*>(list.RemoveHead()));
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_EQ(defs[0]->InterfaceID(), 6);
    EXPECT_TRUE(defs[0]->DisplayName() == "RCS Thermostat Network");
    EXPECT_EQ(defs[0]->Family(), 4);
    EXPECT_EQ(defs[0]->LinkFlags(), 1);
    std::unique_ptr<CDeviceInterface> link(plugIn->CreateDeviceInterface(defs[0].get()));
    auto* network = dynamic_cast<CRCSInterface*>(link.get());
    ASSERT_NE(network, nullptr);
    // The types next to 2004 and 2005 are tried as well, so a check by a wider range would fail.
    for (int type : {2003, 2004, 2005, 2006, 2008}) EXPECT_EQ(network->CanAccept(type), type == 2004 || type == 2005 ? 1 : 0) << type;
    const platform::SerialSettings& serial = network->SerialSettings();
    EXPECT_EQ(serial.portMode, 0);
    EXPECT_EQ(serial.baud, 9600);
    EXPECT_EQ(serial.flow, 0);
    EXPECT_EQ(serial.parity, 0);
    EXPECT_EQ(serial.dataBits, 8);
    EXPECT_EQ(serial.stopBits, 1);
    // A definition with another interface number, 32 instead of 6, must be turned down with null.
    CDeviceInterfaceDef other(32, "Other", 4, 4);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&other), nullptr);
    EXPECT_EQ(CCallLog::Count("AssertWrap("), 0);
}

TEST(RCSDrvSymbols, ExportsTheFourFunctionsAndTheFiveEmptyAudioOnes) {
    qmtest::ExpectDriverExportsOnly(QM_RCSDRV_PLUGIN);
    // Nothing but the exports: the classes stay the plug-in's own.
    void* plugin = dlopen(QM_RCSDRV_PLUGIN, RTLD_NOW | RTLD_LOCAL);
    // Fatal, since on Linux a null handle means RTLD_DEFAULT to dlsym, which would then search the
    // whole process instead of the plug-in.
    ASSERT_NE(plugin, nullptr) << dlerror();
    EXPECT_EQ(dlsym(plugin, "RCSNumber"), nullptr);
    dlclose(plugin);
}

}  // namespace
