// The exports of sonydrv: exactly the two component functions, the rows of each category in
// their order, and the components made of them.
#include <gtest/gtest.h>

#include "platform/sharedlibrary.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/displays/display.h"
#include "varkel/audio/dvdplayer.h"

namespace {

// Passes the path of the built sonydrv library to the shared exports fixture, whose TypesOf, Defs
// and Create then work on that library, by category number or by type number.
class SonyExports : public qmtest::PluginExportsTest {
protected:
    SonyExports() : PluginExportsTest(QM_SONYDRV) {}
};

TEST_F(SonyExports, OnlyTheTwoComponentFunctionsAreExported) {
    platform::SharedLibrary library;
    std::string error;
    // ASSERT rather than EXPECT: without an open library the symbol lookups below would say
    // nothing about its exports.
    ASSERT_TRUE(library.Open(QM_SONYDRV, &error)) << error;
    EXPECT_NE(library.Symbol("LoadSystemComponentDefs"), nullptr);
    EXPECT_NE(library.Symbol("CreateSystemComponent"), nullptr);
    // One name found here fails the test, and the streamed name tells which one it was.
    for (const char* name : {"LoadDeviceInterfaces", "CreateDeviceInterface", "LoadAudioServices",
                             "CreateAudioService", "LoadAudioFileTypes", "CreateAudioFile", "CreateAudioShare"})
        EXPECT_EQ(library.Symbol(name), nullptr) << name;
}

TEST_F(SonyExports, CategoriesAppendTheirRowsInOrder) {
    // Comparing whole vectors pins the order as well as the content: 19020 before 19019 would fail
    // although both rows are there.
    EXPECT_EQ(TypesOf(10), (std::vector<int>{10073}));
    EXPECT_EQ(TypesOf(18), (std::vector<int>{18003, 18017}));
    EXPECT_EQ(TypesOf(19), (std::vector<int>{19019, 19020, 19005, 19006}));
    for (int category : {11, 12, 13, 0}) EXPECT_TRUE(TypesOf(category).empty()) << category;
    // Index 0 is type 18003 and index 1 is 18017, the order just checked, so the names and labels
    // below are tied to row positions.
    std::vector<CSystemComponentDef*> changers = Defs(18);
    EXPECT_EQ(changers[0]->TypeName(), "Sony DVP-CX777ES");
    EXPECT_EQ(changers[0]->AddressLabel(), "");
    EXPECT_EQ(changers[1]->TypeName(), "Sony BDP-CX7000ES");
    EXPECT_EQ(changers[1]->AddressLabel(), "Device ID");
    for (int category : {10, 19})
        for (CSystemComponentDef* def : Defs(category)) EXPECT_EQ(def->AddressLabel(), "") << def->TypeID();
    EXPECT_EQ(Defs(10)[0]->TypeName(), "Sony CAV-M1000ES");
    EXPECT_EQ(Defs(19)[1]->TypeName(), "Sony VLP_VW85");
}

TEST_F(SonyExports, TypesCreateTheirClassesAndTheRestNothing) {
    auto dvd = Create(18003);
    auto bluray = Create(18017);
    // Both casts are asserted because the picture checks below dereference the same casts; a wrong
    // class ends the test here instead of crashing it.
    ASSERT_NE(dynamic_cast<CDVDPlayer*>(dvd.get()), nullptr);
    ASSERT_NE(dynamic_cast<CDVDPlayer*>(bluray.get()), nullptr);
    // Only the Blu-ray changer asks for default cover pictures.
    EXPECT_EQ(dynamic_cast<CDVDPlayer*>(dvd.get())->NeedsDefaultPicture(), 0);
    EXPECT_EQ(dynamic_cast<CDVDPlayer*>(bluray.get())->NeedsDefaultPicture(), 1);
    // The temporary that Create returns lives until the end of the full expression, so the raw
    // pointer is still valid while it is cast and compared.
    EXPECT_NE(dynamic_cast<CAudioZoneCtlr*>(Create(10073).get()), nullptr);
    for (int type : {19019, 19020, 19005, 19006}) {
        // Held in a local so that both casts look at one object: a projector has to be a display
        // and a device interface at once, which ProjectorTest::Port() also relies on.
        auto display = Create(type);
        ASSERT_NE(dynamic_cast<CDisplay*>(display.get()), nullptr) << type;
        EXPECT_NE(dynamic_cast<CDeviceInterface*>(display.get()), nullptr) << type;
    }
    // Types of no Sony device.
    for (int type : {18005, 10074}) EXPECT_EQ(Create(type), nullptr) << type;
}

}  // namespace
