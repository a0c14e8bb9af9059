// The plug-in's exports: the component types of each category, the objects made of them, the
// radio service's listing and the link and file exports, which make nothing.
#include <gtest/gtest.h>

#include "drivers/escientdrv/escientdvd.h"
#include "drivers/escientdrv/escientmp3.h"
#include "drivers/escientdrv/escientradio.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"

namespace {

// Checks the plug-in through its exported calls: the fixture base loads the component definitions
// by category, and a listed type number is then turned into an object whose class is tested with a
// dynamic cast. Calls with nothing to offer must give null or leave the list empty.
class EscientExportsTest : public qmtest::PluginExportsTest {
protected:
    EscientExportsTest() : PluginExportsTest(QM_ESCIENTDRV) {}
};

TEST_F(EscientExportsTest, ListsTheMusicServersAndTheMovieServer) {
    const std::vector<CSystemComponentDef*> music = Defs(3);
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[0]->TypeID(), 5011);
    EXPECT_EQ(NarrowText(music[0]->TypeName()), "Escient Fireball E-120");
    EXPECT_EQ(music[1]->TypeID(), 5019);
    EXPECT_EQ(NarrowText(music[1]->TypeName()), "Escient Fireball FP1");
    EXPECT_EQ(TypesOf(18), std::vector<int>{18004});
    EXPECT_TRUE(TypesOf(0).empty());
    EXPECT_TRUE(TypesOf(10).empty());
}

TEST_F(EscientExportsTest, BothMusicModelsAreOneClass) {
    auto e120 = Create(5011);
    auto fp1 = Create(5019);
    EXPECT_NE(dynamic_cast<CEscientMP3*>(e120.get()), nullptr);
    EXPECT_NE(dynamic_cast<CEscientMP3*>(fp1.get()), nullptr);
    // The object lives until the end of this statement, so the cast result is compared on the spot
    // and not kept.
    EXPECT_NE(dynamic_cast<CEscientDVD*>(Create(18004).get()), nullptr);
    // A type number that is not listed gives null quietly; the next check depends on this request
    // logging no assertion.
    EXPECT_EQ(Create(5005), nullptr);
    EXPECT_FALSE(CCallLog::Contains("AssertWrap"));
}

TEST_F(EscientExportsTest, TheRadioServiceIsListedAndLinksAreRefused) {
    const std::vector<CSystemComponentDef*> services = Services();
    ASSERT_EQ(services.size(), 1u);
    EXPECT_EQ(services[0]->TypeID(), 1005);
    EXPECT_EQ(NarrowText(services[0]->TypeName()), "Escient Radio");
    // Without an audio system the service is still made, and browses nothing.
    std::unique_ptr<CAudioService> radio(plugIn->CreateAudioService(services[0], nullptr));
    auto* escient = dynamic_cast<CEscientRadio*>(radio.get());
    ASSERT_NE(escient, nullptr);
    EXPECT_EQ(escient->ID(), 1005);
    EXPECT_EQ(NarrowText(escient->Name()), "Escient Radio");
    EXPECT_FALSE(escient->HandleBrowse(0, 0, nullptr, 1, 0, CQMString("")));
    CSystemComponentDef other(1006, CQMString("Other"), CQMString(""), 0, 0);
    // The service is chosen by its type number: 1006 is not the listed 1005, so nothing is made.
    EXPECT_EQ(plugIn->CreateAudioService(&other, nullptr), nullptr);
    CDeviceInterfaceDef link(1, CQMString("Any"), 3, 0);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&link), nullptr);
    // Unlike an unknown component type, a refused link leaves an assertion in the log.
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(escientdrv, 60)"));
    CQMObList files;
    // The list is handed in empty and must come back empty, as the plug-in adds no file types.
    plugIn->LoadAudioFileTypes(&files);
    EXPECT_TRUE(files.IsEmpty());
    EXPECT_EQ(plugIn->CreateAudioFile(0, nullptr), nullptr);
    EXPECT_EQ(plugIn->CreateAudioShare(0, CQMString(""), nullptr), nullptr);
}

}  // namespace
