// The plug-in's exports, loaded as the core loads them: a plug-in of audio services alone.
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/pluginexportstest.h"
#include "varkel/audio/audioservice.h"
#include "varkel/runtime/calllog.h"

namespace {

// Checks which services the plug-in lists and which type ids its CreateAudioService accepts. The
// two answers differ: 1010 is the only id listed, yet 1007, 1010 and 1011 each make a service,
// while ids such as 1008 give null and log an assert. The factory tests build a bare
// CSystemComponentDef, pass no audio system, and own the result through unique_ptr.
class NetAudioDrvExports : public qmtest::PluginExportsTest {
protected:
    NetAudioDrvExports() : PluginExportsTest(QM_NETAUDIODRV_PLUGIN) {}
};

TEST_F(NetAudioDrvExports, ListsSHOUTcastAloneAndNoComponentTypes) {
    const std::vector<CSystemComponentDef*> services = Services();
    ASSERT_EQ(services.size(), 1u);
    EXPECT_EQ(services[0]->TypeID(), 1010);
    EXPECT_TRUE(services[0]->TypeName() == "SHOUTcast (Internet)");
    EXPECT_TRUE(services[0]->AddressLabel() == "SHOUTcast");
    for (int category : {0, 3, 10}) EXPECT_TRUE(TypesOf(category).empty()) << category;
}

TEST_F(NetAudioDrvExports, MakesTheTuneInService) {
    CSystemComponentDef def(1011, "", "", 0, 0);
    std::unique_ptr<CAudioService> made(plugIn->CreateAudioService(&def, nullptr));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Kind(), 1011);
}

TEST_F(NetAudioDrvExports, MakesTheStreamingServiceAndReportsAnyOtherId) {
    CSystemComponentDef streaming(1007, "", "", 0, 0);
    std::unique_ptr<CAudioService> made(plugIn->CreateAudioService(&streaming, nullptr));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Kind(), 1007);
    // A successful creation must leave this assert text out of the log, so finding it below marks
    // a refused id.
    EXPECT_FALSE(CCallLog::Contains("AssertWrap(.\\netaudiodrv, 86)"));
    for (int id : {1000, 1008, 0}) {
        // Cleared on each pass, since the assert logged for one id would otherwise satisfy the
        // check for the next.
        CCallLog::Clear();
        CSystemComponentDef def(id, "", "", 0, 0);
        EXPECT_EQ(plugIn->CreateAudioService(&def, nullptr), nullptr) << id;
        EXPECT_TRUE(CCallLog::Contains("AssertWrap(.\\netaudiodrv, 86)")) << id;
    }
}

TEST_F(NetAudioDrvExports, MakesTheSHOUTcastDirectory) {
    CSystemComponentDef def(1010, "", "", 0, 0);
    std::unique_ptr<CAudioService> service(plugIn->CreateAudioService(&def, nullptr));
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->ID(), 1010);
}

}  // namespace
