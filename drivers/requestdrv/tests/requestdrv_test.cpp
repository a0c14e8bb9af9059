// The plug-in's exports: its link, component and file types, and what each create export makes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drivers/requestdrv/audiorequest.h"
#include "drivers/requestdrv/audiorequest6.h"
#include "drivers/requestdrv/audiorequestf.h"
#include "drivers/requestdrv/audiosharerequest4.h"
#include "drivers/requestdrv/requestinterface.h"
#include "drivers/requestdrv/videorequest.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/audio/audiofile.h"
#include "varkel/audio/audioshare.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"

namespace {

class RequestExportsTest : public qmtest::PluginExportsTest {
protected:
    RequestExportsTest() : PluginExportsTest(QM_REQUESTDRV) {}
    static std::string Text(CQMString text) {
        text.ConvertTochar();
        return static_cast<const char*>(text);
    }
};

TEST_F(RequestExportsTest, LinkComponentAndFileTypes) {
    CQMObList links;
    plugIn->LoadDeviceInterfaces(&links);
    ASSERT_EQ(links.GetCount(), 1);
    std::unique_ptr<CDeviceInterfaceDef> link(static_cast<CDeviceInterfaceDef*>(links.RemoveHead()));
    EXPECT_EQ(link->InterfaceID(), 23);
    EXPECT_EQ(Text(link->DisplayName()), "ReQuest F.Series");
    EXPECT_EQ(link->Family(), 3);
    EXPECT_EQ(link->LinkFlags(), 16);

    EXPECT_EQ(TypesOf(3), (std::vector<int>{5006, 5014, 5022}));
    EXPECT_EQ(TypesOf(18), (std::vector<int>{18010}));
    EXPECT_TRUE(TypesOf(0).empty());
    const std::vector<CSystemComponentDef*> audio = Defs(3);
    const char* names[] = {"ReQuest Fusion,Nitro,Tera", "ReQuest F.Series", "ReQuest F.Series (v.6)"};
    const char* labels[] = {"", "Zone ID", "Zone ID"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Text(audio[i]->TypeName()), names[i]);
        EXPECT_EQ(Text(audio[i]->AddressLabel()), labels[i]);
    }
    EXPECT_EQ(Text(Defs(18)[0]->TypeName()), "Video ReQuest");

    CQMObList files;
    plugIn->LoadAudioFileTypes(&files);
    ASSERT_EQ(files.GetCount(), 1);
    std::unique_ptr<CSystemComponentDef> file(static_cast<CSystemComponentDef*>(files.RemoveHead()));
    EXPECT_EQ(file->TypeID(), 1024);
    EXPECT_EQ(Text(file->TypeName()), "AudioReQuest Share");
}

TEST_F(RequestExportsTest, CreateExports) {
    struct LinkCase {
        int id;
        bool made;
    };
    for (const LinkCase& c : {LinkCase{23, true}, LinkCase{50, false}, LinkCase{22, false}}) {
        CCallLog::Clear();
        CDeviceInterfaceDef def(c.id, CQMString("ReQuest"), 3, 16);
        std::unique_ptr<CDeviceInterface> link(plugIn->CreateDeviceInterface(&def));
        EXPECT_EQ(link != nullptr, c.made) << c.id;
        EXPECT_EQ(c.made, dynamic_cast<CRequestInterface*>(link.get()) != nullptr) << c.id;
        EXPECT_EQ(CCallLog::Contains("AssertWrap(requestdrv, 60)"), !c.made) << c.id;
    }
    CCallLog::Clear();
    // Both zone players and the Fusion server are made; the VideoReQuest comes later; other types
    // are none.
    for (int type : {5022, 5014}) {
        auto zone = Create(type);
        auto* player = dynamic_cast<CRequestZonePlayer*>(zone.get());
        ASSERT_NE(player, nullptr) << type;
        // Its zone byte: 0xFF until initialised, then by its zone number (any other than 1 to 4:
        // zone 1).
        EXPECT_EQ(player->ZoneByte(), 0xFF);
        for (const auto& [number, byte] : {std::pair{1, 0xF1}, {3, 0xF3}, {4, 0xF4}, {7, 0xF1}, {0, 0xF1}}) {
            player->SetDeviceNetID(number);
            player->OnComponentInit();
            EXPECT_EQ(player->ZoneByte(), byte) << type << " " << number;
        }
        // Without a link its commands go nowhere and still succeed.
        EXPECT_EQ(player->PlayerCommand(2000), 1);
        EXPECT_EQ(player->PlayerCommand(2003), 1);
    }
    auto zone = Create(5022);
    auto* player = dynamic_cast<CAudioRequest6*>(zone.get());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->HandleNext(), 1);
    EXPECT_EQ(player->HandleGetAlbumArt("C:\\CDART\\x.jpg", "", "", 0, 5), 0);
    EXPECT_EQ(player->QueueTrack(11, 0), 0);
    zone.reset();
    auto older = Create(5014);
    auto* zoneF = dynamic_cast<CAudioRequestF*>(older.get());
    ASSERT_NE(zoneF, nullptr);
    // Without a link there is no share to play and no web order to give.
    EXPECT_EQ(zoneF->ShareID(), -1);
    EXPECT_EQ(zoneF->HttpStop(), 0);
    older.reset();
    EXPECT_NE(dynamic_cast<CAudioRequest*>(Create(5006).get()), nullptr);
    EXPECT_EQ(Create(5005), nullptr);
    // The VideoReQuest's own ports: 3663 for its control and 2992 for its catalogue.
    auto movies = Create(18010);
    auto* videoRequest = dynamic_cast<CVideoRequest*>(movies.get());
    ASSERT_NE(videoRequest, nullptr);
    videoRequest->SetHouseAddress("10.0.0.5", 0);
    EXPECT_EQ(videoRequest->Port(), 3663);
    EXPECT_EQ(videoRequest->CatalogueHost(), "10.0.0.5:2992");
    movies.reset();
    // The firmware-4 share (kind 6) is the plug-in's; a plain share is the core's.
    EXPECT_EQ(plugIn->CreateAudioShare(1, CQMString("Server"), nullptr), nullptr);
    std::unique_ptr<CAudioShare> share(plugIn->CreateAudioShare(6, CQMString("Server"), nullptr));
    auto* request4 = dynamic_cast<CAudioShareRequest4*>(share.get());
    ASSERT_NE(request4, nullptr);
    EXPECT_EQ(NarrowText(request4->Name()), "Server");
    EXPECT_EQ(request4->BridgeId(), 0);
    // Without its link there is nothing to scan.
    EXPECT_EQ(request4->IsAvailable(), 0);
    EXPECT_EQ(request4->ScanShare(), 0);
    for (int type : {16, 1024}) EXPECT_EQ(plugIn->CreateAudioFile(type, nullptr), nullptr);
    EXPECT_FALSE(CCallLog::Contains("AssertWrap("));
}

}  // namespace
