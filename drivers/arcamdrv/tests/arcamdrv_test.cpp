// The plug-in's exports as the core calls them, and the components they make.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/sharedlibrary.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/runtime/calllog.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/audio/dvdplayer.h"

namespace {

class ArcamExportsTest : public qmtest::PluginExportsTest {
protected:
    // Names the plug-in library whose exports the base class calls; one test below opens the same
    // library itself.
    ArcamExportsTest() : PluginExportsTest(QM_ARCAMDRV) {}
};

TEST_F(ArcamExportsTest, TypesOfEachCategoryAndNoLinkTypes) {
    EXPECT_EQ(TypesOf(10), (std::vector<int>{10008, 10015}));
    EXPECT_EQ(TypesOf(11), std::vector<int>{11010});
    EXPECT_EQ(TypesOf(18), std::vector<int>{18006});
    // Categories without a type give an empty list, not an error.
    for (int category : {0, 12, 13, 19}) EXPECT_TRUE(TypesOf(category).empty()) << category;
    const std::vector<std::pair<int, std::string>> names = {
        {10, "ARCAM AV8"}, {10, "ARCAM AVP700"}, {11, "Arcam Internal AM/FM Tuner"}, {18, "Arcam DV29"}};
    std::vector<std::pair<int, std::string>> got;
    // Collected in the order the plug-in lists them, so the comparison checks the order as well as
    // the names.
    for (int category : {10, 11, 18})
        for (CSystemComponentDef* def : Defs(category)) {
            got.emplace_back(category, def->TypeName());
            EXPECT_TRUE(def->AddressLabel().IsEmpty());
        }
    EXPECT_EQ(got, names);
    // Numbers next to the real types, and 0, must give a null component.
    for (int type : {10009, 11011, 18005, 0}) EXPECT_EQ(Create(type), nullptr) << type;
    EXPECT_TRUE(CCallLog::Entries().empty());  // refused without a report

    // Opened directly, because the check is that two exports are absent. Each device is its own
    // port, so the plug-in has no link types to offer.
    platform::SharedLibrary library;
    std::string error;
    ASSERT_TRUE(library.Open(QM_ARCAMDRV, &error)) << error;
    EXPECT_EQ(library.Symbol("LoadDeviceInterfaces"), nullptr);
    EXPECT_EQ(library.Symbol("CreateDeviceInterface"), nullptr);
}

TEST_F(ArcamExportsTest, EachDeviceIsItsOwnPortWithItsLineSettings) {
    struct Case {
        int type;
        int baud;
    };
    for (const Case& c : {Case{10008, 38400}, Case{10015, 38400}, Case{18006, 19200}}) {
        std::unique_ptr<CSystemComponent> component = Create(c.type);
        // The cast is the check itself: a device that is its own port is a CDeviceInterface too,
        // while the tuner below, which is reached through the processor, must not be one.
        auto* port = dynamic_cast<CDeviceInterface*>(component.get());
        ASSERT_NE(port, nullptr) << c.type;
        EXPECT_EQ(port->SerialSettings().baud, c.baud);
        EXPECT_EQ(port->SerialSettings().dataBits, 8);
        EXPECT_EQ(port->SerialSettings().stopBits, 1);
    }
    std::unique_ptr<CSystemComponent> tuner = Create(11010);
    EXPECT_NE(dynamic_cast<CAudioTuner*>(tuner.get()), nullptr);
    EXPECT_EQ(dynamic_cast<CDeviceInterface*>(tuner.get()), nullptr);
    // The component made here lives until the end of the statement, so the cast pointer is still
    // valid when it is compared.
    EXPECT_NE(dynamic_cast<CDVDPlayer*>(Create(18006).get()), nullptr);
}

TEST_F(ArcamExportsTest, Av8InstallNamesZonesAndSourcesAndChecksTheirNumbers) {
    std::unique_ptr<CSystemComponent> component = Create(10008, "ARCAM AV8");
    auto* av8 = dynamic_cast<CAudioZoneCtlr*>(component.get());
    ASSERT_NE(av8, nullptr);
    // Source names are there before Install, which the lines below check for zone names, IDs and
    // configuration names.
    EXPECT_EQ(av8->Source(3)->DisplayName(), "Tuner");
    av8->Install();
    EXPECT_EQ(av8->Zone(1)->Name(), "Zone 2");
    EXPECT_NE(av8->Zone(1)->ID(), 0);
    EXPECT_EQ(av8->Source(9)->ConfigName(), "Source 10");
    EXPECT_EQ(av8->SourceName(av8->Source(9)), "VCR");
    EXPECT_FALSE(CCallLog::Contains("AssertWrap(arcam, 124)"));
    // A third zone and an eleventh source make both counts wrong. Install reports each of them,
    // where the first call reported no wrong zone count.
    av8->AddZone(new CAudioZone(av8));
    av8->AddSource(new CAudioSource);
    av8->Install();
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(arcam, 124)"));
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(arcam, 125)"));
    // The added source lies past the ten that have a name.
    EXPECT_EQ(av8->SourceName(av8->Source(10)), "Error");
}

TEST_F(ArcamExportsTest, Dv29RegistersItsCommandsWithTheCore) {
    std::unique_ptr<CSystemComponent> component = Create(18006, "Arcam DV29");
    // Set before the registration, because the ID is the first value in the entries checked below.
    component->SetID(77);
    component->RegisterEventServer();
    const auto entries = CCallLog::Entries();
    // Must hold before front and back are read, which an empty list does not allow.
    ASSERT_EQ(entries.size(), 37u);
    EXPECT_EQ(entries.front(), "CheckCommand(77, 1850, 18, 1)");
    EXPECT_EQ(entries.back(), "CheckCommand(77, 1845, 18, 1)");
}

}  // namespace
