// The exports of matrixdrv: five controllers and the tuner, the line type, and what they make.
#include <gtest/gtest.h>

#include "common/qmoblist.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/plugins/deviceinterfacedef.h"

namespace {

// Gives the tests the base fixture with this plug-in loaded, so they see it only through its
// exports.
class MatrixExports : public qmtest::PluginExportsTest {
protected:
    MatrixExports() : PluginExportsTest(QM_MATRIXDRV) {}
};

// The order of the types is part of what is checked, and it is not numeric: 10006 stands fourth,
// which is why its name is looked up at index 3.
TEST_F(MatrixExports, ControllersInTableOrderWithTheirZonesAndTheTuner) {
    ASSERT_EQ(TypesOf(10), (std::vector<int>{10022, 10023, 10024, 10006, 10025}));
    ASSERT_EQ(TypesOf(11), std::vector<int>{11006});
    EXPECT_TRUE(Defs(10)[3]->TypeName() == "Matrix Series w/ Expansion (16 zone)");
    EXPECT_TRUE(Defs(11)[0]->TypeName() == "Matrix Series AM/FM Tuner");
    EXPECT_TRUE(Defs(10)[0]->AddressLabel().IsEmpty());
    EXPECT_TRUE(TypesOf(12).empty());

    const struct { int type, zones; } models[] = {{10022, 4}, {10023, 6}, {10024, 8}, {10006, 16}, {10025, 32}};
    for (const auto& model : models) {
        std::unique_ptr<CSystemComponent> component = Create(model.type);
        auto* controller = dynamic_cast<CAudioZoneCtlr*>(component.get());
        // Each controller must also be a CBridgeClient; the cross-cast from the component finds
        // that base at run time.
        ASSERT_TRUE(controller && dynamic_cast<CBridgeClient*>(component.get())) << model.type;
        EXPECT_EQ(controller->NZones(), model.zones);
        EXPECT_EQ(controller->MaxSources(), 8);
        // The last of eight sources has index 7 and input number 8.
        EXPECT_EQ(controller->Source(7)->InputID(), 8);
        EXPECT_EQ(controller->SoundAdjustmentsAvailable(controller->Zone(0)), 1);
    }
    EXPECT_NE(dynamic_cast<CAudioTuner*>(Create(11006).get()), nullptr);
    // Numbers just past the known types must give null, not a default component.
    EXPECT_EQ(Create(10026), nullptr);
    EXPECT_EQ(Create(11007), nullptr);
}

TEST_F(MatrixExports, TheLineIsInterface15At4800Baud) {
    CQMObList list;
    plugIn->LoadDeviceInterfaces(&list);
    ASSERT_EQ(list.GetCount(), 1);
    // RemoveHead takes the definition off the list, and the unique_ptr then owns it. It must
    // outlive the CreateDeviceInterface call that reads it.
    std::unique_ptr<CDeviceInterfaceDef> def(static_cast<CDeviceInterfaceDef*>(list.RemoveHead()));
    EXPECT_EQ(def->InterfaceID(), 15);
    EXPECT_TRUE(def->DisplayName() == "Matrix Series 4/6/8");
    std::unique_ptr<CDeviceInterface> line(plugIn->CreateDeviceInterface(def.get()));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->SerialSettings().baud, 4800);
    EXPECT_EQ(line->SerialSettings().dataBits, 8);
    // The line accepts controllers only: the tuner, 11006, is refused because it works through its
    // controller and not on a line of its own.
    for (int type : {10006, 10022, 10025}) EXPECT_EQ(line->CanAccept(type), 1) << type;
    for (int type : {11006, 10026, 10005}) EXPECT_EQ(line->CanAccept(type), 0) << type;
    // A definition with another interface number yields no line.
    CDeviceInterfaceDef other(16, "Other", 3, 2);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&other), nullptr);
}

}  // namespace
