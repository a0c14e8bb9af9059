// The plug-in's exports: the iPort in category 3 and nothing else.
#include <gtest/gtest.h>

#include "drivers/sonancedrv/iport.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"

namespace {

// Runs the shared export helpers (Defs, TypesOf, Create) against this one plug-in, named by
// QM_SONANCEDRV.
class SonanceExportsTest : public qmtest::PluginExportsTest {
protected:
    SonanceExportsTest() : PluginExportsTest(QM_SONANCEDRV) {}
};

TEST_F(SonanceExportsTest, ListsTheIPortInTheAudioSystemsOnly) {
    const std::vector<CSystemComponentDef*> audio = Defs(3);
    ASSERT_EQ(audio.size(), 1u);
    EXPECT_EQ(audio[0]->TypeID(), 5017);
    EXPECT_EQ(NarrowText(audio[0]->TypeName()), "Sonance iPort");
    EXPECT_TRUE(TypesOf(18).empty());
    EXPECT_TRUE(TypesOf(0).empty());
}

TEST_F(SonanceExportsTest, MakesTheIPortAndNothingElse) {
    EXPECT_NE(dynamic_cast<CIPort*>(Create(5017).get()), nullptr);
    EXPECT_EQ(Create(5015), nullptr);
    // This has to come before CreateDeviceInterface, whose refusal puts an AssertWrap entry in the
    // same log. An unknown component type gives null without one.
    EXPECT_FALSE(CCallLog::Contains("AssertWrap"));
    CDeviceInterfaceDef link(1, CQMString("Any"), 3, 0);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&link), nullptr);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(sonancedrv, 59)"));
    CQMObList list;
    // All three loaders get the same list, so one check at the end shows that none of them added
    // an entry.
    plugIn->LoadDeviceInterfaces(&list);
    plugIn->LoadAudioFileTypes(&list);
    plugIn->LoadAudioServices(&list);
    EXPECT_TRUE(list.IsEmpty());
    // The requests for audio objects are refused with null as well, whatever type they name.
    EXPECT_EQ(plugIn->CreateAudioService(nullptr, nullptr), nullptr);
    EXPECT_EQ(plugIn->CreateAudioFile(0, nullptr), nullptr);
    EXPECT_EQ(plugIn->CreateAudioShare(0, CQMString(""), nullptr), nullptr);
}

}  // namespace
