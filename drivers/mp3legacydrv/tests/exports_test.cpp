// The plug-in's exports: the two players of category 3, the report for a link type it does not
// serve, and nothing of the audio types.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "drivers/mp3legacydrv/audiotron.h"
#include "drivers/mp3legacydrv/barix.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/plugins/deviceinterfacedef.h"

namespace qmtest {
namespace {

// Gives the base class the path of the built plug-in, so that Defs and Create work on the library
// as it is loaded, not on classes linked into the test.
class Mp3LegacyExports : public PluginExportsTest {
protected:
    Mp3LegacyExports() : PluginExportsTest(QM_MP3LEGACYDRV_PLUGIN) {}
};

TEST_F(Mp3LegacyExports, AudioSystemsAreTheAudioTronThenTheBarix) {
    const std::vector<CSystemComponentDef*> defs = Defs(3);
    // The order matters as well as the number, because the entries below are checked by position.
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[0]->TypeID(), 5001);
    EXPECT_TRUE(defs[0]->TypeName() == "Turtle Beach AudioTron");
    EXPECT_TRUE(defs[0]->AddressLabel() == "Device ID");
    EXPECT_EQ(defs[1]->TypeID(), 5004);
    EXPECT_TRUE(defs[1]->TypeName() == "Barix Extreamer");
    EXPECT_TRUE(defs[1]->AddressLabel() == "Device ID");
    for (int category : {0, 10, 18}) EXPECT_TRUE(Defs(category).empty()) << category;

    EXPECT_NE(dynamic_cast<CAudioTron*>(Create(5001).get()), nullptr);
    EXPECT_NE(dynamic_cast<CBarix*>(Create(5004).get()), nullptr);
    // A type number that the plug-in does not list gives null.
    EXPECT_EQ(Create(5002), nullptr);
}

TEST_F(Mp3LegacyExports, ALinkIsReportedAndNeverMadeAndNoAudioTypeIsServed) {
    // RTLD_NOW resolves the symbols while loading, so a missing one fails here with dlerror's text
    // and not at a later call.
    void* plugin = dlopen(QM_MP3LEGACYDRV_PLUGIN, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(plugin, nullptr) << dlerror();
    // dlsym returns an untyped pointer and checks no signature, so this cast must match the
    // exported function exactly.
    auto create = reinterpret_cast<CDeviceInterface* (*)(CDeviceInterfaceDef*)>(dlsym(plugin, "CreateDeviceInterface"));
    ASSERT_NE(create, nullptr);
    CDeviceInterfaceDef def(77, CQMString("Any"), 0, 0);
    EXPECT_EQ(create(&def), nullptr);
    EXPECT_EQ(create(nullptr), nullptr);
    // One report for each call: the null definition is reported just like the real one.
    EXPECT_EQ(CCallLog::Count("AssertWrap(mp3legacydrv, 59)"), 2);
    dlclose(plugin);
    ExpectDriverExportsOnly(QM_MP3LEGACYDRV_PLUGIN);
}

}  // namespace
}  // namespace qmtest
