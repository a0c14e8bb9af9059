// The media plug-ins' contract with the core: the test plug-in's share kind, track file type and
// service are registered and made through its exports; shares are scanned on the one scan thread
// and kept across a restart; the play list plays the library's tracks through the files the
// plug-in makes.
#include <gtest/gtest.h>

#include "corefixture.h"
#include <filesystem>

#include "varkel/audio/audiofile.h"
#include "varkel/audio/coverclient.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/audio/audioservice.h"
#include "varkel/audio/audioshare.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr int kTestKind = 9;
constexpr int kTestTrackType = 4096;
constexpr int kTestService = 90401;

const char* const kHouse = R"({ "components": [ { "name": "Player", "type": 90301 }, { "name": "Streamer", "type": 90302 } ] })";

class AudioSharesTest : public CoreTest {
protected:
    void SetUp() override { ASSERT_TRUE(Build(kHouse)); }

    static CAudioServer* Server() { return CAudioServer::Instance(); }
    static CAudioShare* AddShare(const char* name, int kind) {
        return Server()->AddNewShare(CQMString(name), CQMString(name), CQMString(u""), CQMString(u""), kind, nullptr, 0,
                                     CQMString(""));
    }
    static bool Logged(const std::string& line) { return CCallLog::Contains(line); }
    // The scan of the share in progress holds its pause on the process clock until the test moves
    // it on.
    void FinishScan(int id, int nth = 1) {
        const std::string share = std::to_string(id);
        ASSERT_TRUE(WaitFor([&] { return CCallLog::Count("TestShare(" + share + ") scan begins") >= nth; }));
        Advance(kScanMs);
        ASSERT_TRUE(WaitFor([&] { return CCallLog::Count("ScanShare(" + share + ") done 1") >= nth; }));
    }
    // How long the test share's scan holds the scan thread, on the process clock.
    static constexpr std::uint32_t kScanMs = 1000;

    // The library's one track of the test type, and one of a type no plug-in serves.
    static void FillLibrary() {
        CAudioDatabase& database = Server()->Database();
        const int artist = database.AddArtist(CQMString("Test Artist"));
        const int album = database.AddAlbum(artist, CQMString("Test Album"), CQMString("A1"));
        QMT_TRACK track;
        track.nType = kTestTrackType;
        track.nLength = 5;
        track.name = CQMString("One");
        track.path = CQMString("one.mp3");
        database.AddTrack(album, track);
        track.nType = 128;
        database.AddTrack(album, track);
    }
    std::vector<std::string> LogFrom(const std::string& prefix) {
        std::vector<std::string> lines;
        for (const std::string& line : CCallLog::Entries())
            if (line.rfind(prefix, 0) == 0) lines.push_back(line);
        return lines;
    }
};

TEST_F(AudioSharesTest, ThePlugInsFileTypeAndServiceAreRegisteredAndMadeThroughIt) {
    const auto types = system->AudioFileTypes();
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types[0]->TypeID(), kTestTrackType);
    const auto services = system->AudioServices();
    ASSERT_EQ(services.size(), 1u);
    EXPECT_EQ(services[0]->TypeID(), kTestService);

    auto* player = Component<CAudioSystem>("Player");
    std::unique_ptr<CAudioService> service(system->CreateAudioService(kTestService, player));
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->ID(), kTestService);
    EXPECT_EQ(service->AudioSystem(), player);
    EXPECT_EQ(system->CreateAudioService(1005, player), nullptr);

    QMT_TRACK track;
    track.nType = kTestTrackType | 16;
    std::unique_ptr<CAudioFile> file(system->CreateAudioFile(&track));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->FileType(), kTestTrackType);
    track.nType = 16;
    EXPECT_EQ(system->CreateAudioFile(&track), nullptr);
}

TEST_F(AudioSharesTest, ANewShareIsMadeByItsPlugInAndScannedOneAtATimeOnceAndOnRefresh) {
    CAudioShare* first = AddShare("First", kTestKind);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Kind(), kTestKind);
    EXPECT_EQ(first->Name(), CQMString("First"));
    ASSERT_TRUE(WaitFor([] { return Logged("TestShare(1) scan begins"); }));
    // While the first scan runs, the second share waits for the thread.
    CAudioShare* second = AddShare("Second", kTestKind);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->ID(), 2);
    Server()->RefreshAudio(1);

    FinishScan(1);
    FinishScan(2);
    FinishScan(1, 2);
    // Each scan began only after the one before it ended, in the order asked.
    EXPECT_EQ(LogFrom("TestShare("),
              (std::vector<std::string>{"TestShare(1) scan begins", "TestShare(1) scan ends", "TestShare(2) scan begins",
                                        "TestShare(2) scan ends", "TestShare(1) scan begins", "TestShare(1) scan ends"}));
    EXPECT_EQ(first->NTracks(), 2);
    CAudioDatabase::CArtist artist;
    ASSERT_TRUE(Server()->Database().Artist(0, &artist));
    EXPECT_EQ(artist.name, CQMString("Test Artist"));
    EXPECT_EQ(artist.nTypes, kTestTrackType);
    EXPECT_EQ(Server()->Database().NArtists(), 1);
    EXPECT_EQ(Server()->Database().NTracks(), 3);

    Server()->RemoveShare(2);
    EXPECT_EQ(Server()->NShareNames(), 1);
    EXPECT_EQ(Server()->ShareByID(2), nullptr);
}

// What a scan reads it reports and stores; its playlist is the server's and is resolved against
// the library read anew after every scan.
TEST_F(AudioSharesTest, AScanReportsItsFolderStoresItsLibraryAndItsPlaylistIsResolved) {
    CAudioShare* share = AddShare("First", kTestKind);
    ASSERT_NE(share, nullptr);
    FinishScan(share->ID());
    EXPECT_TRUE(Logged("CurrentScanFolder(Test Album)"));
    EXPECT_EQ(Server()->ScanFolder(), CQMString("Test Album"));
    EXPECT_TRUE(Logged("WriteScan(1, 1 tracks)"));
    ASSERT_EQ(Server()->NPlaylists(), 1);
    CPlaylist* playlist = Server()->Playlist(0);
    EXPECT_EQ(playlist->Name(), CQMString("Favourites"));
    ASSERT_EQ(playlist->NItems(), 1);
    EXPECT_EQ(playlist->Item(0)->Track(), 0);  // found by its path in the house's library
    EXPECT_EQ(playlist->Item(0)->Album(), 0);
    EXPECT_EQ(playlist->Item(0)->Artist(), 0);
    EXPECT_EQ(Server()->Playlist(1), nullptr);
    EXPECT_EQ(Server()->X_Artist(0).name, CQMString("Test Artist"));
    EXPECT_EQ(Server()->Database().X_Album(0).name, CQMString("Test Album"));
    EXPECT_TRUE(Server()->X_Artist(5).name.IsEmpty());
    EXPECT_EQ(Server()->NArtists(), 1);
    EXPECT_EQ(playlist->Write(Server()), 1);
    EXPECT_TRUE(Logged("WritePlaylist(Favourites, 1)"));
    EXPECT_EQ(Server()->WriteDatabase(), 1);
    EXPECT_TRUE(Logged("WriteDatabase(1 artists, 1 albums, 1 tracks)"));
}

// The cover of an album is a file named by a hash of the two texts in the art folder, so a text
// can name no other place; a panel is sent the picture when it is there.
TEST_F(AudioSharesTest, AlbumArtLivesInTheArtFolderUnderAHashedNameAndGoesToThePanel) {
    const CQMString path = Server()->CheckArtworkDirectory(CQMString("..\\..\\x"), CQMString("C:\\evil"));
    const std::string text = NarrowText(path);
    EXPECT_EQ(text.rfind("C:\\CDART\\", 0), 0u) << text;
    EXPECT_EQ(text.size(), std::string("C:\\CDART\\12345678.JPG").size()) << text;
    EXPECT_TRUE(std::filesystem::is_directory(root.Path() / "CDART"));
    EXPECT_EQ(Server()->CheckArtworkDirectory(CQMString("A"), CQMString("B")), Server()->CheckArtworkDirectory(CQMString("A"), CQMString("B")));
    EXPECT_FALSE(Server()->CheckArtworkDirectory(CQMString("A"), CQMString("B")) == Server()->CheckArtworkDirectory(CQMString("AB"), CQMString("")));

    CCoverClient nobody(nullptr, 5, 11000, 200, 200);
    EXPECT_EQ(Server()->GetAlbumArt(CQMString("A"), CQMString("B"), 200, 200, &nobody), 0);  // no picture yet
    EXPECT_TRUE(Logged("GetAlbumArt(A, B, 200, 200)"));
    EXPECT_EQ(Server()->GetAlbumArt(CQMString("A"), CQMString("B"), 200, 200, nullptr), 0);

    CServerClient panel(7);
    CServerHost::AddClient(&panel);
    const std::string file = NarrowText(Server()->CheckArtworkDirectory(CQMString("A"), CQMString("B")));
    root.WriteFile("CDART/" + file.substr(file.rfind('\\') + 1), std::string("\xFF\xD8\xFF\xE0 cover", 10));
    CCoverClient waiting(&panel, 5, 11000, 200, 200);
    EXPECT_EQ(Server()->GetAlbumArt(CQMString("A"), CQMString("B"), 200, 200, &waiting), 1);
    EXPECT_TRUE(Logged("SendToClient(7, 5, 11000)"));
    CServerHost::RemoveClient(&panel);
}

TEST_F(AudioSharesTest, TheOptionAndUpdateFlagsAreTheServers) {
    Server()->SetOptionFlags(4);
    EXPECT_EQ(Server()->OptionFlags(), 4);
    Server()->SetUpdateFlag();
    EXPECT_EQ(Server()->UpdateFlag(), 1);
    EXPECT_TRUE(Logged("SetUpdateFlag(1)"));
    Server()->SetOptionFlags(0);
    Server()->SetUpdateFlag(0);
}

TEST_F(AudioSharesTest, AFileShareIsListedUnscannedAndAKindNoPlugInServesIsRefused) {
    CAudioShare* files = AddShare("\\\\host\\MP3s", CAudioShare::kFileShare);
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(Server()->NShareNames(), 1);
    EXPECT_EQ(Server()->X_GetShare(0), files);
    EXPECT_EQ(AddShare("Other", 42), nullptr);
    EXPECT_TRUE(Logged("AddNewShare(Other, 42) refused"));
    // A path the share's server gives stays inside the share.
    EXPECT_TRUE(CAudioShare::IsValidXMLPath(CQMString("Artist/Album/01.mp3")));
    EXPECT_EQ(CAudioShare::VerifyPath(CQMString("Artist/./01.mp3")), CQMString("Artist\\01.mp3"));
    EXPECT_FALSE(CAudioShare::IsValidXMLPath(CQMString("Artist\\..\\..\\secret")));
    EXPECT_TRUE(CAudioShare::VerifyPath(CQMString("C:\\boot.ini")).IsEmpty());
    Server()->RefreshAudio(files->ID());
    Passes(5);
    EXPECT_FALSE(Logged("ScanShare(" + std::to_string(files->ID()) + ")"));
}

TEST_F(AudioSharesTest, SharesTheirDataAndIdsSurviveARestartOfTheCore) {
    AddShare("Files", CAudioShare::kFileShare);
    ASSERT_NE(AddShare("Server", kTestKind), nullptr);
    FinishScan(2);
    ASSERT_TRUE(Build(kHouse));

    ASSERT_EQ(Server()->NShareNames(), 2) << TraceLog();
    CAudioShare* files = Server()->X_GetShare(0);
    CAudioShare* server = Server()->X_GetShare(1);
    EXPECT_EQ(files->ID(), 1);
    EXPECT_EQ(files->Kind(), CAudioShare::kFileShare);
    EXPECT_EQ(server->ID(), 2);
    EXPECT_EQ(server->Kind(), kTestKind);
    EXPECT_EQ(server->ShareName(), CQMString("Server"));
    EXPECT_TRUE(Logged("TestShare read, 1 scans"));
    // A share made again is not scanned, and the next new one takes a fresh id.
    EXPECT_EQ(AddShare("Third", CAudioShare::kFileShare)->ID(), 3);
}

TEST_F(AudioSharesTest, ThePlayListPlaysTheLibrarysTracksThroughThePlugInsFiles) {
    FillLibrary();
    auto* player = Component<CAudioSystem>("Player");
    const std::string id = std::to_string(player->ID());
    CMP3Source& list = player->MP3Source();
    list.AppendItem(0, 0, 0);
    list.AppendItem(0, 0, 0);

    ASSERT_EQ(list.PlaylistCommand(5008), 1);
    EXPECT_TRUE(Logged("PlayerCommand(" + id + ", 2003)"));
    EXPECT_EQ(list.CurrentTrack(), 0);
    EXPECT_EQ(list.CurrentTrackTitle(), CQMString("One"));
    EXPECT_EQ(list.CurrentTrackArtist(), CQMString("Test Artist"));
    EXPECT_EQ(list.CurrentTrackPath(), CQMString("one.mp3"));
    EXPECT_EQ(list.PlaylistCommand(5007), 1);
    EXPECT_TRUE(list.IsPaused());
    EXPECT_EQ(list.PlaylistCommand(5008), 1);
    EXPECT_TRUE(list.IsPlaying());
    EXPECT_EQ(LogFrom("PlayerCommand(" + id),
              (std::vector<std::string>{"PlayerCommand(" + id + ", 2003)", "PlayerCommand(" + id + ", 2001)",
                                        "PlayerCommand(" + id + ", 2002)"}));

    system->IdlePass();
    EXPECT_EQ(list.CurrentTrack(), 0);
    Advance(5000);
    system->IdlePass();
    EXPECT_TRUE(Logged("NotifyTrackChanged(" + id + ", 1)"));
    EXPECT_EQ(list.CurrentTrack(), 1);
    Advance(5000);
    system->IdlePass();
    EXPECT_TRUE(Logged("NotifyTrackChanged(" + id + ", -1)"));
    EXPECT_FALSE(list.IsPlaying());

    list.AppendItem(0, 0, 1);
    EXPECT_EQ(list.ChangeToTrack(2), 0) << "no plug-in makes a file of type 128";
    EXPECT_EQ(list.PlaylistCommand(5006), 1);
    EXPECT_TRUE(Logged("PlayerCommand(" + id + ", 2000)"));
}

TEST_F(AudioSharesTest, AStreamingSystemGetsTheFileInPacketsAsItIsReadyAndTheEndOfTheStream) {
    FillLibrary();
    auto* streamer = Component<CAudioSystem>("Streamer");
    const std::string id = std::to_string(streamer->ID());
    streamer->MP3Source().AppendItem(0, 0, 0);
    ASSERT_EQ(streamer->MP3Source().ChangeToTrack(0), 1);

    // 5 s of the test type are 51200 bytes; the system takes two packets a pass.
    const std::string frame = "ProcessMP3Frame(" + id;
    system->IdlePass();
    EXPECT_EQ(LogFrom(frame), (std::vector<std::string>{frame + ", 16384)", frame + ", 16384)"}));
    system->IdlePass();
    EXPECT_EQ(LogFrom(frame).size(), 4u);
    EXPECT_EQ(LogFrom(frame).back(), frame + ", 2048)");
    EXPECT_FALSE(Logged("PlayerCommand(" + id + ", 2004)"));
    system->IdlePass();
    EXPECT_EQ(CCallLog::Count("PlayerCommand(" + id + ", 2004)"), 1);
    system->IdlePass();
    EXPECT_EQ(CCallLog::Count("PlayerCommand(" + id + ", 2004)"), 1);
}

}  // namespace
