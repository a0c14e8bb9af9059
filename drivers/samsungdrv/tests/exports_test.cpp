// What samsungdrv registers and makes: the DLP display of category 19 with the family's
// settings and inputs, the two camera types of category 20, and the camera network.
#include <memory>

#include "drivers/samsungdrv/samsungdlp.h"
#include "drivers/samsungdrv/samsungscc.h"
#include "drivers/samsungdrv/samsungsccinterface.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/plugins/deviceinterfacedef.h"

namespace {

// Hands the plugin's name to the base fixture, whose Defs, Create and plugIn the test then uses.
class SamsungExportsTest : public qmtest::PluginExportsTest {
protected:
    SamsungExportsTest() : PluginExportsTest(QM_SAMSUNGDRV) {}
};

TEST_F(SamsungExportsTest, RegistersTheDisplayTheTwoCamerasAndTheirNetwork) {
    qmtest::ExpectDriverExportsOnly(QM_SAMSUNGDRV);
    const auto displays = Defs(19);
    // Must hold before displays[0] is read, since indexing an empty list would be undefined.
    ASSERT_EQ(displays.size(), 1u);
    EXPECT_EQ(displays[0]->TypeID(), 19001);
    EXPECT_EQ(displays[0]->TypeName(), "Samsung HL Series");
    EXPECT_EQ(displays[0]->AddressLabel(), "");
    const auto cameras = Defs(20);
    // Guards the indexing below, which also pins the order: the dome type comes first, the
    // zoom-only type second.
    ASSERT_EQ(cameras.size(), 2u);
    EXPECT_EQ(cameras[0]->TypeID(), 20000);
    EXPECT_EQ(cameras[0]->TypeName(), "Samsung SmartDome Camera");
    EXPECT_EQ(cameras[1]->TypeID(), 20001);
    EXPECT_EQ(cameras[1]->TypeName(), "Samsung Zoom Only Camera");
    for (CSystemComponentDef* def : cameras) EXPECT_EQ(def->AddressLabel(), "Camera ID");
    EXPECT_TRUE(Defs(8).empty());
    // One past the registered display type, so Create has no definition to build from and gives
    // null.
    EXPECT_EQ(Create(19002), nullptr);

    CQMObList list;
    plugIn->LoadDeviceInterfaces(&list);
    ASSERT_EQ(list.GetCount(), 1);
    // The pointer taken off the list is owned here from now on; the count check above makes sure
    // there is a head to remove. The link made below is declared later and so is destroyed before
    // this definition.
    std::unique_ptr<CDeviceInterfaceDef> network(static_cast<CDeviceInterfaceDef*>(list.RemoveHead()));
    EXPECT_EQ(network->InterfaceID(), 40);
    EXPECT_EQ(network->DisplayName(), "Samsung RS485 Contoller Network");
    EXPECT_EQ(network->Family(), 8);
    EXPECT_EQ(network->LinkFlags(), 1);
    std::unique_ptr<CDeviceInterface> link(plugIn->CreateDeviceInterface(network.get()));
    auto* bus = dynamic_cast<CSamsungSCCInterface*>(link.get());
    // The cast gives null both for a missing link and for one of another class, and either must
    // stop the test before bus is used.
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->Param1(), 1024);
    EXPECT_EQ(bus->Param2(), 5000);
    EXPECT_EQ(bus->SerialSettings().portMode, 2);
    EXPECT_EQ(bus->SerialSettings().baud, 9600);
    EXPECT_TRUE(bus->CanAccept(20000) && bus->CanAccept(20001));
    EXPECT_FALSE(bus->CanAccept(19001));
    EXPECT_EQ(bus->ProcessStatusQuery(), 1);
    // A definition that is not the camera network's gets no link, and the refusal leaves an assert
    // entry in the call log.
    CDeviceInterfaceDef other(1, CQMString("Serial"), 0, 0);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&other), nullptr);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(samsungdrv"));

    // Keeps ownership of the component; display is only a typed view of it and must not outlive
    // it.
    std::unique_ptr<CSystemComponent> component = Create(19001);
    auto* display = dynamic_cast<CSamsungDLP*>(component.get());
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->Param1(), 1000);
    EXPECT_EQ(display->Param2(), 500);
    EXPECT_EQ(display->SerialSettings().baud, 19200);
    EXPECT_EQ(display->SerialSettings().portMode, 0);
    EXPECT_EQ(display->m_nFlag1, 0);
    EXPECT_EQ(display->m_nFlag2, 2);
    EXPECT_EQ(display->m_nFeatures, 16);
    EXPECT_TRUE(display->CanAccept(19001));
    EXPECT_EQ(display->ProcessStatusQuery(), 1);
    display->Install();
    // Read after Install, and checked before the names at both ends of the list, 0 and 9, are
    // looked up.
    ASSERT_EQ(display->NSources(), 10);
    EXPECT_EQ(display->SourceName(0), "TV");
    EXPECT_EQ(display->SourceName(9), "HDMI2");

    std::unique_ptr<CSystemComponent> dome = Create(20000);
    std::unique_ptr<CSystemComponent> zoomOnly = Create(20001);
    auto* domeCamera = dynamic_cast<CSamsungSCC*>(dome.get());
    auto* zoomCamera = dynamic_cast<CSamsungSCC*>(zoomOnly.get());
    ASSERT_TRUE(domeCamera && zoomCamera);
    // 1922 is 1024 + 512 + 256 + 128 + 2, so 128, the zoom-only camera's single bit, is also set
    // for the dome.
    EXPECT_EQ(domeCamera->m_nCapabilities, 1922);
    EXPECT_EQ(zoomCamera->m_nCapabilities, 128);
    EXPECT_EQ(domeCamera->ConnectionType(), 4);
    // Without a network a camera moves nowhere.
    EXPECT_EQ(domeCamera->MovePanTilt(50, 50), 0);
    EXPECT_EQ(domeCamera->MoveToPoint(10, 10, 100, 0), 0);
    // On a connected dome MoveZoom(50) returns 1, so the 0 here comes from the missing network and
    // not from the argument.
    EXPECT_EQ(domeCamera->MoveZoom(50), 0);
    EXPECT_EQ(domeCamera->StepZoom(1), 0);
    // A first argument of 1 stores a preset and 0 goes to it, so without a network even storing
    // returns 0.
    EXPECT_EQ(domeCamera->UsePreset(1, 0), 0);
}

}  // namespace
