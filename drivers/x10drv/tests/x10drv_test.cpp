// The plug-in's exports, loaded as the core loads them.
#include <gtest/gtest.h>

#include <vector>

#include "drivers/x10drv/cm11.h"
#include "drivers/x10drv/insteonusb.h"
#include "drivers/x10drv/lynx10.h"
#include "drivers/x10drv/powerlinc.h"
#include "drivers/x10drv/powerlincusb.h"
#include "drivers/x10drv/virtuallightdevicectlr.h"
#include "platform/sharedlibrary.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/runtime/calllog.h"

namespace {

class X10DrvExports : public qmtest::PluginExportsTest {
protected:
    X10DrvExports() : PluginExportsTest(QM_X10DRV_PLUGIN) {}
};

// The two loops work as a pair: the wanted names must resolve, and the entry points of other
// plug-in kinds must not. The last name is a mangled C++ method, so the test also fails if class
// members become visible outside the library.
TEST_F(X10DrvExports, ExportsOnlyTheTwoComponentFunctions) {
    platform::SharedLibrary library;
    std::string error;
    // ASSERT ends the test here on failure, since the symbol lookups below need an open library.
    ASSERT_TRUE(library.Open(QM_X10DRV_PLUGIN, &error)) << error;
    for (const char* name : {"LoadSystemComponentDefs", "CreateSystemComponent"})
        EXPECT_NE(library.Symbol(name), nullptr) << name;
    for (const char* name : {"LoadDeviceInterfaces", "CreateDeviceInterface", "LoadAudioServices",
                             "CreateAudioService", "_ZN5CCM1110X10AllLightsOnEc"})
        EXPECT_EQ(library.Symbol(name), nullptr) << name;
}

TEST_F(X10DrvExports, LightingListsTheSevenControllersInOrder) {
    // Vectors compare by position, so 3021 before 3020 is part of the expectation, and index 4
    // below is 3015.
    EXPECT_EQ(TypesOf(1), (std::vector<int>{3000, 3001, 3006, 3008, 3015, 3021, 3020}));
    for (CSystemComponentDef* def : Defs(1)) {
        EXPECT_TRUE(def->AddressLabel() == "") << def->TypeID();
        EXPECT_EQ(def->Setting1(), 0);
        EXPECT_EQ(def->Setting2(), 0);
    }
    EXPECT_TRUE(Defs(1)[4]->TypeName() == "X10 CM11x");
    for (int category : {0, 3, 4, 10, 11, 13, 24}) EXPECT_TRUE(TypesOf(category).empty()) << category;
}

TEST_F(X10DrvExports, BuildsTheControllersItHasAndRefusesTheRest) {
    EXPECT_NE(dynamic_cast<CVirtualLightDeviceCtlr*>(Create(3000).get()), nullptr);
    EXPECT_NE(dynamic_cast<CCM11*>(Create(3015).get()), nullptr);
    EXPECT_NE(dynamic_cast<CLynx10Controller*>(Create(3001).get()), nullptr);
    EXPECT_NE(dynamic_cast<CPowerLincController*>(Create(3006).get()), nullptr);
    EXPECT_NE(dynamic_cast<CPowerLincUSBController*>(Create(3008).get()), nullptr);
    auto serial = Create(3021);
    // A successful cast to this class would not rule out the USB class, so the pair of checks pins
    // 3021 to the one and not the other.
    EXPECT_NE(dynamic_cast<CInsteonController*>(serial.get()), nullptr);
    EXPECT_EQ(dynamic_cast<CInsteonUSBController*>(serial.get()), nullptr);
    EXPECT_NE(dynamic_cast<CInsteonUSBController*>(Create(3020).get()), nullptr);
    EXPECT_EQ(Create(3002), nullptr);
    // This runs last so that it covers the creations above, the refused 3002 included: a refusal
    // has to return null without logging an assertion.
    for (const std::string& entry : CCallLog::Entries()) EXPECT_EQ(entry.find("AssertWrap"), std::string::npos) << entry;
}

}  // namespace
