// What the plug-in registers and creates.
#include <memory>
#include <vector>

#include "common/qmoblist.h"
#include "drivers/nuvodrv/nuvo.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/runtime/calllog.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/plugins/deviceinterfacedef.h"

namespace {

// The base supplies the loaded plug-in and the helpers TypesOf, Defs and Create; this class only
// names the plug-in.
class NuvoExports : public qmtest::PluginExportsTest {
protected:
    NuvoExports() : PluginExportsTest(QM_NUVODRV) {}
};

TEST_F(NuvoExports, ComponentTypesAndTheT2Line) {
    // Vector equality checks order as well as membership. The at(5) below depends on that order:
    // 10085 is the last of the six.
    EXPECT_EQ(TypesOf(10), (std::vector<int>{10019, 10029, 10043, 10072, 10084, 10085}));
    EXPECT_EQ(TypesOf(11), (std::vector<int>{11021, 11022, 11047}));
    EXPECT_TRUE(TypesOf(12).empty());
    for (CSystemComponentDef* def : Defs(11)) EXPECT_TRUE(def->AddressLabel() == "Tuner ID");
    EXPECT_TRUE(Defs(10).at(5)->TypeName() == "Nuvo Essentia NV_E6G (12 zone)");
    EXPECT_TRUE(Defs(10).at(0)->AddressLabel() == "");

    CQMObList list;
    plugIn->LoadDeviceInterfaces(&list);
    ASSERT_EQ(list.GetCount(), 1);
    // RemoveHead hands back a plain pointer, so the test takes ownership of the definition here.
    // The count asserted above guarantees there is one to remove.
    std::unique_ptr<CDeviceInterfaceDef> def(static_cast<CDeviceInterfaceDef*>(list.RemoveHead()));
    EXPECT_EQ(def->InterfaceID(), 34);
    EXPECT_TRUE(def->DisplayName() == "Nuvo T2 Tuner");
    EXPECT_EQ(def->Family(), 3);
    EXPECT_EQ(def->LinkFlags(), 2);
    std::unique_ptr<CDeviceInterface> line(plugIn->CreateDeviceInterface(def.get()));
    EXPECT_TRUE(line);
    EXPECT_TRUE(line->CanAccept(11047));
    EXPECT_FALSE(line->CanAccept(10043));
    // Interface 35 is not the one registered, 34, so creation returns null and logs an assert. The
    // match covers the whole logged text, number included.
    CDeviceInterfaceDef other(35, "Other", 0, 0);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&other), nullptr);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(nuvodrv, 73)"));
}

TEST_F(NuvoExports, ModelsHaveTheirZonesLineSpeedAndCommands) {
    struct Case {
        int type, zones, baud, commands;
    };
    // Only the first entry spells out Case. It fixes the element type of the list, and the bare
    // brace lists convert to it.
    for (const Case c : {Case{10019, 6, 9600, 0}, {10029, 8, 9600, 35}, {10043, 8, 57600, 0}, {10072, 16, 57600, 0},
                         {10084, 6, 57600, 0}, {10085, 12, 57600, 0}}) {
        auto component = Create(c.type);
        auto* nuvo = dynamic_cast<CAudioZoneCtlr*>(component.get());
        auto* line = dynamic_cast<CDeviceInterface*>(component.get());
        ASSERT_TRUE(nuvo && line) << c.type;
        EXPECT_EQ(nuvo->NZones(), c.zones);
        EXPECT_EQ(line->SerialSettings().baud, c.baud);
        EXPECT_EQ(nuvo->NCommands(), c.commands);
        ASSERT_EQ(nuvo->MaxSources(), 6);
        EXPECT_TRUE(nuvo->SourceName(nuvo->Source(5)) == "IN 6");
        // Indexes count from zero but input ids and names from one, so Source(2) has id 3.
        EXPECT_EQ(nuvo->Source(2)->InputID(), 3);
    }
    auto concerto = Create(10029);
    auto* nuvo = dynamic_cast<CAudioZoneCtlr*>(concerto.get());
    EXPECT_TRUE(nuvo->CommandName(19) == "Execute KeypadIR HotKey 8");
    // With 35 commands the last valid index is 34; index 35 yields the text "ERROR" instead of a
    // name.
    EXPECT_TRUE(nuvo->CommandName(35) == "ERROR");
    for (int type : {11021, 11022, 11047}) EXPECT_TRUE(dynamic_cast<CAudioTuner*>(Create(type).get())) << type;
    // 10020 is in neither list of registered types. It gives null without an assert, as the log
    // check below confirms.
    EXPECT_EQ(Create(10020), nullptr);
    EXPECT_FALSE(CCallLog::Contains("AssertWrap("));
}

}  // namespace
