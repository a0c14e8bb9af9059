// The plug-in's exports: its link, component and file types, and what each create export makes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drivers/axonixdrv/axonixaudio.h"
#include "drivers/axonixdrv/axonixdvd.h"
#include "drivers/axonixdrv/axonixinterface.h"
#include "drivers/axonixdrv/axonixshare.h"
#include "drivers/axonixdrv/axonixtrack.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/audio/audiofile.h"
#include "varkel/audio/audiotrack.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"

namespace {

// Loads the plug-in through the base fixture and checks its exports from outside: first the
// definitions it lists for links, components and audio files, then the objects its create exports
// make from such definitions. The dynamic type of each result tells whether the right class was
// made, and the call log tells whether a refusal was reported. Since that log is shared by the
// steps of a test, it is cleared before each step that reads it.
class AxonixExportsTest : public qmtest::PluginExportsTest {
protected:
    AxonixExportsTest() : PluginExportsTest(QM_AXONIXDRV) {}
};

TEST_F(AxonixExportsTest, LinkComponentAndFileTypes) {
    CQMObList links;
    plugIn->LoadDeviceInterfaces(&links);
    ASSERT_EQ(links.GetCount(), 1);
    // RemoveHead takes the definition off the list, and the unique_ptr then deletes it at the end
    // of the test.
    std::unique_ptr<CDeviceInterfaceDef> link(static_cast<CDeviceInterfaceDef*>(links.RemoveHead()));
    EXPECT_EQ(link->InterfaceID(), 31);
    EXPECT_EQ(NarrowText(link->DisplayName()), "Axonix");
    EXPECT_EQ(link->Family(), 3);
    EXPECT_EQ(link->LinkFlags(), 8);

    EXPECT_EQ(TypesOf(3), (std::vector<int>{5016, 5020}));
    EXPECT_EQ(TypesOf(18), (std::vector<int>{18012, 18014}));
    EXPECT_TRUE(TypesOf(0).empty());
    // Both categories, audio and movies, list the two deck types under the same names and in the
    // same order.
    for (int category : {3, 18}) {
        const std::vector<CSystemComponentDef*> defs = Defs(category);
        EXPECT_EQ(NarrowText(defs[0]->TypeName()), "Axonix MediaDeck 2");
        EXPECT_EQ(NarrowText(defs[1]->TypeName()), "Axonix MediaDeck 3,4");
        for (CSystemComponentDef* def : defs) EXPECT_EQ(NarrowText(def->AddressLabel()), "Device ID");
    }

    CQMObList files;
    plugIn->LoadAudioFileTypes(&files);
    ASSERT_EQ(files.GetCount(), 1);
    std::unique_ptr<CSystemComponentDef> file(static_cast<CSystemComponentDef*>(files.RemoveHead()));
    EXPECT_EQ(file->TypeID(), 256);
    EXPECT_EQ(NarrowText(file->TypeName()), "AXONIX Track");
    EXPECT_EQ(NarrowText(file->AddressLabel()), "");
}

TEST_F(AxonixExportsTest, CreateExports) {
    // 31 is the plug-in's own link id; 30 stands for a foreign one, which gives no such link and
    // leaves an assert in the log.
    for (int id : {31, 30}) {
        CCallLog::Clear();
        CDeviceInterfaceDef def(id, CQMString("Axonix"), 3, 8);
        std::unique_ptr<CDeviceInterface> link(plugIn->CreateDeviceInterface(&def));
        EXPECT_EQ(dynamic_cast<CAxonixInterface*>(link.get()) != nullptr, id == 31) << id;
        EXPECT_EQ(CCallLog::Contains("AssertWrap(axonixdrv, 75)"), id != 31) << id;
    }
    // The round with id 30 left its assert in the log, which would fail the check below that
    // nothing was reported.
    CCallLog::Clear();
    for (int type : {5016, 5020}) EXPECT_NE(dynamic_cast<CAxonixAudio*>(Create(type).get()), nullptr) << type;
    for (int type : {18012, 18014}) EXPECT_NE(dynamic_cast<CAxonixDVD*>(Create(type).get()), nullptr) << type;
    // Other types are none, without a report.
    EXPECT_EQ(Create(5015), nullptr);
    EXPECT_FALSE(CCallLog::Contains("AssertWrap("));

    std::unique_ptr<CAudioShare> share(plugIn->CreateAudioShare(5, CQMString("Den"), nullptr));
    ASSERT_NE(dynamic_cast<CAudioShareAxonix*>(share.get()), nullptr);
    EXPECT_EQ(share->Kind(), 5);
    // The share has a fixed name; the "Den" passed in does not show up in it.
    EXPECT_EQ(share->Name(), u"AXONIX");
    EXPECT_EQ(static_cast<CAudioShareAxonix*>(share.get())->BridgeId(), 0);
    for (int kind : {4, 7}) EXPECT_EQ(plugIn->CreateAudioShare(kind, CQMString("Den"), nullptr), nullptr);

    QMT_TRACK track;
    track.tag = CQMString("501");
    // The type is taken by its 256 bit, not by equality: 256 | 16 is 272 and still makes an Axonix
    // track, while 128 lacks the bit.
    for (int type : {256, 256 | 16, 128}) {
        track.nType = type;
        std::unique_ptr<CAudioFile> file(plugIn->CreateAudioFile(0, &track));
        auto* axonix = dynamic_cast<CAxonixTrack*>(file.get());
        EXPECT_EQ(axonix != nullptr, type != 128) << type;
        if (axonix) {
            // The track's tag, a text, is what the file later gives as its media id.
            EXPECT_EQ(NarrowText(axonix->MediaId()), "501");
        }
    }
    // A null track is answered with no file.
    EXPECT_EQ(plugIn->CreateAudioFile(0, nullptr), nullptr);
    EXPECT_EQ(plugIn->CreateAudioService(nullptr, nullptr), nullptr);
}

}  // namespace
