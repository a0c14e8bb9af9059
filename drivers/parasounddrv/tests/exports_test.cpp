// The exports of parasounddrv: the two component functions only, two rows in each of two
// categories, and the components made of them.
#include <gtest/gtest.h>

#include "platform/sharedlibrary.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/runtime/calllog.h"
#include "varkel/links/deviceinterface.h"

namespace {

// Checks the built plugin from outside, by its path in QM_PARASOUNDDRV. One test opens the library
// itself and looks up symbols by name. The other uses the fixture's TypesOf, Defs and Create to
// compare the rows of each category and then inspects the components created from them.
class ParasoundExports : public qmtest::PluginExportsTest {
protected:
    ParasoundExports() : PluginExportsTest(QM_PARASOUNDDRV) {}
};

TEST_F(ParasoundExports, OnlyTheTwoComponentFunctionsAreExported) {
    platform::SharedLibrary library;
    std::string error;
    // Fatal on failure, since the lookups below need an open library.
    ASSERT_TRUE(library.Open(QM_PARASOUNDDRV, &error)) << error;
    EXPECT_NE(library.Symbol("LoadSystemComponentDefs"), nullptr);
    EXPECT_NE(library.Symbol("CreateSystemComponent"), nullptr);
    for (const char* name : {"LoadDeviceInterfaces", "CreateDeviceInterface", "LoadAudioServices",
                             "CreateAudioService", "LoadAudioFileTypes", "CreateAudioFile", "CreateAudioShare"})
        EXPECT_EQ(library.Symbol(name), nullptr) << name;
}

TEST_F(ParasoundExports, RowsOfTheTwoCategoriesAndTheirComponents) {
    // Fatal as well: the rows are indexed below, so both their number and their order must hold.
    ASSERT_EQ(TypesOf(10), (std::vector<int>{10040, 10062}));
    ASSERT_EQ(TypesOf(11), (std::vector<int>{11023, 11053}));
    const std::vector<CSystemComponentDef*> controllers = Defs(10);
    const std::vector<CSystemComponentDef*> tuners = Defs(11);
    EXPECT_TRUE(controllers[0]->TypeName() == "Parasound New Classic 7100");
    EXPECT_TRUE(controllers[1]->TypeName() == "Parasound Zhd");
    EXPECT_TRUE(tuners[0]->TypeName() == "Parasound Ztuner v.2 Tuner");
    EXPECT_TRUE(tuners[1]->TypeName() == "AMC XT Tuner");
    EXPECT_TRUE(tuners[1]->AddressLabel().IsEmpty());
    for (int category : {0, 12, 18, 19}) EXPECT_TRUE(TypesOf(category).empty()) << category;
    // Two numbers next to real types, and 0: each must give a null pointer, and the count below
    // shows that this raises no assertion.
    for (int type : {10041, 11024, 0}) EXPECT_EQ(Create(type), nullptr) << type;
    EXPECT_EQ(CCallLog::Count("AssertWrap"), 0);

    std::unique_ptr<CSystemComponent> c7100 = Create(10040);
    auto* controller = dynamic_cast<CAudioZoneCtlr*>(c7100.get());
    // The same object must be both a zone controller and a device interface; the next line uses
    // the second cast unchecked.
    ASSERT_TRUE(controller && dynamic_cast<CDeviceInterface*>(c7100.get()));
    EXPECT_EQ(dynamic_cast<CDeviceInterface*>(c7100.get())->SerialSettings().baud, 9600);
    EXPECT_EQ(controller->NZones(), 2);
    EXPECT_EQ(controller->MaxSources(), 11);
    // Index 8 is the ninth input, whose main zone key in the simulator's table is 0x48.
    EXPECT_EQ(controller->Source(8)->InputID(), 0x48);
    ASSERT_EQ(controller->NModeCategories(), 1);
    EXPECT_TRUE(controller->ModeCategory(0)->Name() == "Listen Modes");
    EXPECT_EQ(controller->ModeCategory(0)->NOptions(), 17);
    // Option 1 sends this key too, so the 17 options need only the simulator's 16 listen keys.
    EXPECT_EQ(controller->ModeCategory(0)->OptionBYTE(11), 0xA4);

    std::unique_ptr<CSystemComponent> zhd = Create(10062);
    ASSERT_NE(dynamic_cast<CAudioZoneCtlr*>(zhd.get()), nullptr);
    EXPECT_EQ(dynamic_cast<CAudioZoneCtlr*>(zhd.get())->NZones(), 1);
    // Both types must yield a tuner that is also a device interface; the baud rate is what tells
    // them apart here.
    for (const auto& [type, baud] : {std::pair{11023, 9600}, std::pair{11053, 38400}}) {
        std::unique_ptr<CSystemComponent> tuner = Create(type);
        ASSERT_NE(dynamic_cast<CAudioTuner*>(tuner.get()), nullptr) << type;
        EXPECT_EQ(dynamic_cast<CDeviceInterface*>(tuner.get())->SerialSettings().baud, baud) << type;
    }
}

}  // namespace
