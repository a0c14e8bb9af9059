// The exports of chanvisiondrv: one switcher type, no link types, and the switcher it makes.
#include <gtest/gtest.h>

#include "common/qmoblist.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/plugins/deviceinterfacedef.h"

namespace {

// Works on the plug-in's exported functions directly, with no house file or simulated unit.
class ChannelVisionExports : public qmtest::PluginExportsTest {
protected:
    ChannelVisionExports() : PluginExportsTest(QM_CHANVISIONDRV) {}
};

TEST_F(ChannelVisionExports, OneSwitcherTypeThatIsItsOwnPort) {
    ASSERT_EQ(TypesOf(10), std::vector<int>{10036});
    EXPECT_TRUE(Defs(10)[0]->TypeName() == "Channel Vision P-1420");
    EXPECT_TRUE(Defs(10)[0]->AddressLabel().IsEmpty());
    // An unsupported category has to leave the list empty, not fail.
    for (int category : {11, 12, 18}) EXPECT_TRUE(TypesOf(category).empty()) << category;
    // The neighbouring type number shows that the type is checked before anything is made.
    EXPECT_EQ(Create(10037), nullptr);

    std::unique_ptr<CSystemComponent> component = Create(10036, "Channel Vision P-1420");
    // Both casts start from the one component, which proves that controller and port are the same
    // object and no separate link is needed.
    auto* switcher = dynamic_cast<CAudioZoneCtlr*>(component.get());
    auto* port = dynamic_cast<CDeviceInterface*>(component.get());
    ASSERT_TRUE(switcher && port);
    EXPECT_EQ(switcher->NZones(), 4);
    EXPECT_EQ(switcher->MaxSources(), 6);
    EXPECT_EQ(switcher->NInputs(), 6);
    EXPECT_EQ(port->SerialSettings().baud, 9600);
    // The two numbers the constructor hands to its port base, read back through the port.
    EXPECT_EQ(port->Param1(), 256);
    EXPECT_EQ(port->Param2(), 5000);
    EXPECT_EQ(port->ProcessStatusQuery(), 1);
}

// Listing adds nothing and creation returns null; creation is also expected to leave an assertion
// entry carrying the plug-in's name and number 60.
TEST_F(ChannelVisionExports, ALinkTypeIsNeitherListedNorMade) {
    CQMObList list;
    plugIn->LoadDeviceInterfaces(&list);
    EXPECT_TRUE(list.IsEmpty());
    CDeviceInterfaceDef def(15, "Any", 3, 2);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&def), nullptr);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(chanvisiondrv, 60)"));
}

}  // namespace
