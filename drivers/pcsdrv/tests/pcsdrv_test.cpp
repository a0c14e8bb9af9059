// The plug-in's exports, loaded as the core loads them.
#include <gtest/gtest.h>

#include <vector>

#include "drivers/pcsdrv/pcs3phase.h"
#include "drivers/pcsdrv/pcscontroller.h"
#include "drivers/pcsdrv/pcsusbcontroller.h"
#include "drivers/pcsdrv/upbio.h"
#include "platform/sharedlibrary.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/runtime/calllog.h"

namespace {

// Loads the built plug-in and checks its exported functions, the types it lists for each category
// and the class it builds for a type. The export test opens the library itself, while the others
// go through the base fixture's TypesOf, Defs and Create. The type lists are compared whole, so an
// added, missing or reordered type fails.
class PcsDrvExports : public qmtest::PluginExportsTest {
protected:
    PcsDrvExports() : PluginExportsTest(QM_PCSDRV_PLUGIN) {}
};

TEST_F(PcsDrvExports, ExportsOnlyTheTwoComponentFunctions) {
    platform::SharedLibrary library;
    std::string error;
    ASSERT_TRUE(library.Open(QM_PCSDRV_PLUGIN, &error)) << error;
    for (const char* name : {"LoadSystemComponentDefs", "CreateSystemComponent"})
        EXPECT_NE(library.Symbol(name), nullptr) << name;
    // These names belong to other kinds of plug-in; looking them up must give null.
    for (const char* name : {"LoadDeviceInterfaces", "CreateDeviceInterface", "LoadAudioServices", "CreateAudioService"})
        EXPECT_EQ(library.Symbol(name), nullptr) << name;
}

TEST_F(PcsDrvExports, EachCategoryListsItsTypesLabelledNetworkId) {
    EXPECT_EQ(TypesOf(1), (std::vector<int>{3009, 3010, 3016}));
    EXPECT_EQ(TypesOf(16), (std::vector<int>{16003}));
    EXPECT_EQ(TypesOf(17), (std::vector<int>{17003}));
    EXPECT_TRUE(Defs(1)[0]->TypeName() == "PCS/Simply Automated PIM Serial");
    for (int category : {1, 16, 17})
        for (CSystemComponentDef* def : Defs(category)) EXPECT_TRUE(def->AddressLabel() == "Network ID") << def->TypeID();
    // Categories next to the used ones must give an empty list.
    for (int category : {0, 2, 3, 15, 18}) EXPECT_TRUE(TypesOf(category).empty()) << category;
}

TEST_F(PcsDrvExports, BuildsTheThreeControllersAndTheIOComponentsAndNoOtherType) {
    // The created object lives just until the end of its statement, so the cast pointer is
    // compared with null and not kept.
    EXPECT_NE(dynamic_cast<CPCSController*>(Create(3009).get()), nullptr);
    EXPECT_NE(dynamic_cast<CPCSUSBController*>(Create(3010).get()), nullptr);
    EXPECT_NE(dynamic_cast<CUPBOutput*>(Create(16003).get()), nullptr);
    EXPECT_NE(dynamic_cast<CUPBInput*>(Create(17003).get()), nullptr);
    EXPECT_NE(dynamic_cast<CPCS3Phase*>(Create(3016).get()), nullptr);
    // 3015 is not among the listed types, so nothing is built for it.
    EXPECT_EQ(Create(3015), nullptr);
    // The log covers all the creations above, including the refused one, which must return null
    // without an assertion entry.
    for (const std::string& entry : CCallLog::Entries()) EXPECT_EQ(entry.find("AssertWrap"), std::string::npos) << entry;
}

}  // namespace
