// The plug-in's exports: its link, component and file types, and what each create export makes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drivers/xperinetdrv/xperinetaudio.h"
#include "drivers/xperinetdrv/xperinetdvd.h"
#include "drivers/xperinetdrv/xperinetinterface.h"
#include "drivers/xperinetdrv/xperinetshare.h"
#include "drivers/xperinetdrv/xperinettrack.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/plugins/deviceinterfacedef.h"

namespace {

class XperinetExportsTest : public qmtest::PluginExportsTest {
protected:
    XperinetExportsTest() : PluginExportsTest(QM_XPERINETDRV) {}
    static std::string Text(CQMString text) {
        text.ConvertTochar();
        return static_cast<const char*>(text);
    }
};

TEST_F(XperinetExportsTest, LinkComponentAndFileTypes) {
    CQMObList links;
    plugIn->LoadDeviceInterfaces(&links);
    ASSERT_EQ(links.GetCount(), 2);
    const char* names[] = {"Xperinet (Server)", "Xperinet (Client)"};
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<CDeviceInterfaceDef> link(static_cast<CDeviceInterfaceDef*>(links.RemoveHead()));
        EXPECT_EQ(link->InterfaceID(), 29 + i);
        EXPECT_EQ(Text(link->DisplayName()), names[i]);
        EXPECT_EQ(link->Family(), 3);
        EXPECT_EQ(link->LinkFlags(), 8);
    }
    EXPECT_EQ(TypesOf(3), (std::vector<int>{5015}));
    EXPECT_EQ(TypesOf(18), (std::vector<int>{18011}));
    EXPECT_TRUE(TypesOf(0).empty());
    for (int category : {3, 18}) {
        EXPECT_EQ(Text(Defs(category)[0]->TypeName()), "Xperinet");
        EXPECT_EQ(Text(Defs(category)[0]->AddressLabel()), "Device ID");
    }
    CQMObList files;
    plugIn->LoadAudioFileTypes(&files);
    ASSERT_EQ(files.GetCount(), 1);
    std::unique_ptr<CSystemComponentDef> file(static_cast<CSystemComponentDef*>(files.RemoveHead()));
    EXPECT_EQ(file->TypeID(), 128);
    EXPECT_EQ(Text(file->TypeName()), "Xperinet Share");
    EXPECT_EQ(Text(file->AddressLabel()), "");
}

TEST_F(XperinetExportsTest, CreateExports) {
    for (int id : {29, 30, 23}) {
        CDeviceInterfaceDef def(id, CQMString("Xperinet"), 3, 8);
        std::unique_ptr<CDeviceInterface> link(plugIn->CreateDeviceInterface(&def));
        auto* xperinet = dynamic_cast<CXperinetInterface*>(link.get());
        EXPECT_EQ(xperinet != nullptr, id != 23) << id;
        if (xperinet) {
            EXPECT_EQ(xperinet->IsServer(), id == 29 ? 1 : 0) << id;
            EXPECT_EQ(xperinet->CanAccept(5015) + xperinet->CanAccept(18011) + xperinet->CanAccept(5014), 2) << id;
        }
    }
    std::unique_ptr<CSystemComponent> player = Create(5015);
    EXPECT_NE(dynamic_cast<CXperinetAudio*>(player.get()), nullptr);
    std::unique_ptr<CSystemComponent> movies = Create(18011);
    EXPECT_NE(dynamic_cast<CXperinetDVD*>(movies.get()), nullptr);
    EXPECT_EQ(Create(5014), nullptr);

    CDeviceInterfaceDef def(29, CQMString("Xperinet"), 3, 8);
    std::unique_ptr<CDeviceInterface> link(plugIn->CreateDeviceInterface(&def));
    link->SetBridgeID(6);
    for (CDeviceInterface* with : {link.get(), static_cast<CDeviceInterface*>(nullptr)}) {
        std::unique_ptr<CAudioShare> share(plugIn->CreateAudioShare(4, CQMString("Xperinet 10.0.0.2"), with));
        auto* xperinet = dynamic_cast<CAudioShareXperinet*>(share.get());
        ASSERT_NE(xperinet, nullptr);
        EXPECT_EQ(xperinet->BridgeID(), with ? 6 : 0);
        EXPECT_EQ(Text(xperinet->ShareName()), "Xperinet 10.0.0.2");
        EXPECT_EQ(xperinet->Kind(), 4);
    }
    EXPECT_EQ(plugIn->CreateAudioShare(5, CQMString("Xperinet"), link.get()), nullptr);

    QMT_TRACK track;
    track.nType = 128;
    track.nLength = 200;
    track.nTrackNum = 3;
    track.name = CQMString("Song");
    track.path = track.tag = CQMString("1003");
    std::unique_ptr<CAudioFile> file(plugIn->CreateAudioFile(128, &track));
    auto* xperinet = dynamic_cast<CXperinetTrack*>(file.get());
    ASSERT_NE(xperinet, nullptr);
    EXPECT_EQ(xperinet->FileType(), 128);
    EXPECT_EQ(Text(xperinet->DBTag()), "1003");
    EXPECT_EQ(xperinet->TrackNumber(), 3);
    EXPECT_EQ(plugIn->CreateAudioFile(64, &track), nullptr);
    EXPECT_FALSE(CCallLog::Contains("AssertWrap("));
}

}  // namespace
