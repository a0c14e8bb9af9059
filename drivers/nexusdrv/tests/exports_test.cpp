// What the plug-in registers and creates.
#include <memory>
#include <vector>

#include "common/qmoblist.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/runtime/calllog.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/plugins/deviceinterfacedef.h"

namespace {

class NexusExports : public qmtest::PluginExportsTest {
protected:
    NexusExports() : PluginExportsTest(QM_NEXUSDRV) {}
};

TEST_F(NexusExports, ComponentTypesByCategory) {
    EXPECT_EQ(TypesOf(10), (std::vector<int>{10037, 10038, 10039}));
    EXPECT_EQ(TypesOf(11), (std::vector<int>{11026, 11027, 11028}));
    EXPECT_TRUE(TypesOf(12).empty());
    std::vector<CSystemComponentDef*> tuners = Defs(11);
    // The bounds check in at() throws on a list shorter than two, so the test fails instead of
    // reading past the end.
    EXPECT_TRUE(tuners.at(1)->TypeName() == "Nexus T-2 XM Tuner");
}

TEST_F(NexusExports, ControllersHaveTheirZonesAndTheSixInputs) {
    for (auto [type, zones] : {std::pair{10037, 6}, {10038, 12}, {10039, 18}}) {
        auto component = Create(type);
        auto* controller = dynamic_cast<CAudioZoneCtlr*>(component.get());
        ASSERT_TRUE(controller) << type;
        EXPECT_EQ(controller->NZones(), zones);
        // An assertion that ends the test, because Source(5) below needs the sixth input to exist.
        ASSERT_EQ(controller->MaxSources(), 6);
        EXPECT_TRUE(controller->SourceName(controller->Source(0)) == "Tuner");
        EXPECT_TRUE(controller->SourceName(controller->Source(5)) == "Input 5");
    }
    // The created component lives until the end of the whole statement, so the cast looks at a
    // live object.
    for (int type : {11026, 11027, 11028}) EXPECT_TRUE(dynamic_cast<CAudioTuner*>(Create(type).get())) << type;
    // One past the last type of each category: neither may create a component, and the log must
    // show no assertion for the asking.
    EXPECT_EQ(Create(10040), nullptr);
    EXPECT_EQ(Create(11029), nullptr);
    EXPECT_FALSE(CCallLog::Contains("AssertWrap"));
}

TEST_F(NexusExports, TheNexusLink) {
    CQMObList list;
    plugIn->LoadDeviceInterfaces(&list);
    ASSERT_EQ(list.GetCount(), 1);
    // The definition taken off the list is owned here. Declared before the link made from it, it
    // is destroyed after the link.
    std::unique_ptr<CDeviceInterfaceDef> def(static_cast<CDeviceInterfaceDef*>(list.RemoveHead()));
    EXPECT_EQ(def->InterfaceID(), 36);
    std::unique_ptr<CDeviceInterface> link(plugIn->CreateDeviceInterface(def.get()));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->SerialSettings().baud, 9600);
    // The ends of both type ranges are accepted; the next line tries the neighbours just outside
    // them.
    for (int type : {10037, 10039, 11026, 11028}) EXPECT_EQ(link->CanAccept(type), 1) << type;
    for (int type : {10036, 10040, 11025, 11029}) EXPECT_EQ(link->CanAccept(type), 0) << type;
    // Interface ID 33 instead of 36 is enough to get no link.
    CDeviceInterfaceDef other(33, CQMString("Other"), 3, 0);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&other), nullptr);
}

}  // namespace
