// The exports of adcomdrv: the two component functions only, a row in each of two categories,
// and the components made of them.
#include <gtest/gtest.h>

#include "platform/sharedlibrary.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/deviceinterface.h"

namespace {

// Binds the shared export checks to the adcomdrv module, so that TypesOf, Defs and Create in the
// tests below work on that plug-in.
class AdcomExports : public qmtest::PluginExportsTest {
protected:
    AdcomExports() : PluginExportsTest(QM_ADCOMDRV) {}
};

TEST_F(AdcomExports, OnlyTheTwoComponentFunctionsAreExported) {
    platform::SharedLibrary library;
    std::string error;
    // Must hold before the lookups: without an open library the null checks below would prove
    // nothing.
    ASSERT_TRUE(library.Open(QM_ADCOMDRV, &error)) << error;
    EXPECT_NE(library.Symbol("LoadSystemComponentDefs"), nullptr);
    EXPECT_NE(library.Symbol("CreateSystemComponent"), nullptr);
    for (const char* name : {"LoadDeviceInterfaces", "CreateDeviceInterface", "LoadAudioServices",
                             "CreateAudioService", "LoadAudioFileTypes", "CreateAudioFile", "CreateAudioShare"})
        EXPECT_EQ(library.Symbol(name), nullptr) << name;
}

TEST_F(AdcomExports, ReceiverAndTunerRowsAndTheirComponents) {
    // The exact one-element lists also guard the [0] lookups below, which need a row to exist.
    ASSERT_EQ(TypesOf(10), std::vector<int>{10042});
    ASSERT_EQ(TypesOf(11), std::vector<int>{11030});
    EXPECT_TRUE(Defs(10)[0]->TypeName() == "ADCOM GFR-700HD, GTP-870HD");
    EXPECT_TRUE(Defs(11)[0]->TypeName() == "Adcom GFR-700 Internal AM/FM Tuner");
    EXPECT_TRUE(Defs(10)[0]->AddressLabel().IsEmpty());
    for (int category : {12, 13, 18, 19}) EXPECT_TRUE(TypesOf(category).empty()) << category;
    // A type number without a row gives null, not a default component.
    EXPECT_EQ(Create(10043), nullptr);
    EXPECT_EQ(Create(11046), nullptr);

    // The unique_ptr keeps ownership; controller and port are two views of the same object and
    // must not be deleted.
    std::unique_ptr<CSystemComponent> receiver = Create(10042, "ADCOM GFR-700HD, GTP-870HD");
    auto* controller = dynamic_cast<CAudioZoneCtlr*>(receiver.get());
    auto* port = dynamic_cast<CDeviceInterface*>(receiver.get());
    ASSERT_TRUE(controller && port);
    EXPECT_EQ(port->SerialSettings().baud, 9600);
    EXPECT_EQ(controller->NZones(), 2);
    EXPECT_EQ(controller->NInputs(), 6);
    EXPECT_TRUE(controller->SourceName(controller->Source(5)) == "Tuner");
    // Index 22 is the last of the 23 listen modes, so a row added or dropped before it shifts the
    // name and byte checked here.
    EXPECT_TRUE(controller->ModeCategory(0)->OptionName(22) == "Dynamic Range 25%");
    EXPECT_EQ(controller->ModeCategory(0)->OptionBYTE(22), 0x2F);
    // The tuner lives only to the end of this statement, so the cast result is compared with null
    // and not kept.
    EXPECT_NE(dynamic_cast<CAudioTuner*>(Create(11030).get()), nullptr);
}

}  // namespace
