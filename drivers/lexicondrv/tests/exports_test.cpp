// The exports of lexicondrv: the two component functions only, a row in each of two categories,
// and the components made of them.
#include <gtest/gtest.h>

#include "platform/sharedlibrary.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/deviceinterface.h"

namespace {

// The base is given the path of lexicondrv, which TypesOf, Defs and Create need to ask this
// library for its rows and components.
class LexiconExports : public qmtest::PluginExportsTest {
protected:
    LexiconExports() : PluginExportsTest(QM_LEXICONDRV) {}
};

TEST_F(LexiconExports, OnlyTheTwoComponentFunctionsAreExported) {
    platform::SharedLibrary library;
    std::string error;
    ASSERT_TRUE(library.Open(QM_LEXICONDRV, &error)) << error;
    EXPECT_NE(library.Symbol("LoadSystemComponentDefs"), nullptr);
    EXPECT_NE(library.Symbol("CreateSystemComponent"), nullptr);
    // Null is the wanted answer here: these are entry points for other kinds of plugin, and one of
    // them exported by mistake would make the library offer more than components.
    for (const char* name : {"LoadDeviceInterfaces", "CreateDeviceInterface", "LoadAudioServices",
                             "CreateAudioService", "LoadAudioFileTypes", "CreateAudioFile", "CreateAudioShare"})
        EXPECT_EQ(library.Symbol(name), nullptr) << name;
}

TEST_F(LexiconExports, ReceiverAndTunerRowsAndTheirComponents) {
    ASSERT_EQ(TypesOf(10), std::vector<int>{10088});
    ASSERT_EQ(TypesOf(11), std::vector<int>{11046});
    EXPECT_TRUE(Defs(10)[0]->TypeName() == "Lexicon RV-5, MV-5");
    EXPECT_TRUE(Defs(11)[0]->TypeName() == "Lexicon RV-5, MV-5 Internal AM/FM Tuner");
    EXPECT_TRUE(Defs(11)[0]->AddressLabel().IsEmpty());
    for (int category : {12, 13, 18, 19}) EXPECT_TRUE(TypesOf(category).empty()) << category;
    // An id without a row must give null, even 10089, which is just one above the receiver's own
    // 10088.
    EXPECT_EQ(Create(10089), nullptr);
    EXPECT_EQ(Create(11030), nullptr);

    // The unique_ptr owns the component. The two casts below are views of that one object, which
    // is both the zone controller and its own serial port, so neither may outlive it.
    std::unique_ptr<CSystemComponent> receiver = Create(10088, "Lexicon RV-5, MV-5");
    auto* controller = dynamic_cast<CAudioZoneCtlr*>(receiver.get());
    auto* port = dynamic_cast<CDeviceInterface*>(receiver.get());
    ASSERT_TRUE(controller && port);
    EXPECT_EQ(port->SerialSettings().baud, 38400);
    EXPECT_EQ(controller->NZones(), 2);
    EXPECT_EQ(controller->MaxSources(), 12);
    // Inputs count from 0, so 11 is the last of the twelve.
    EXPECT_TRUE(controller->Source(11)->InputName() == "Aux 2");
    ASSERT_EQ(controller->NModeCategories(), 1);
    EXPECT_TRUE(controller->ModeCategory(0)->Name() == "Listen Modes");
    EXPECT_EQ(controller->ModeCategory(0)->NOptions(), 7);
    EXPECT_TRUE(controller->ModeCategory(0)->OptionName(4) == "DSP");
    EXPECT_NE(dynamic_cast<CAudioTuner*>(Create(11046).get()), nullptr);
}

}  // namespace
