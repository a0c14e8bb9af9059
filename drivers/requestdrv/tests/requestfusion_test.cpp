// The Fusion, Nitro and Tera server on its simulator: the roll call that finds it (which servers
// it takes, one component at a time), its greeting and music share, the commands without zone
// bytes, a track's end starting the file sent next, the server's own actions and a receive buffer
// that fills without a frame's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/qmfile.h"
#include "drivers/requestdrv/requestinterface.h"
#include "drivers/requestdrv/sim/requestzones.h"
#include "drivers/requestdrv/tests/fusionfixture.h"

namespace {

using qmtest::FusionServer;
using qmtest::RequestZones;

class RequestFusionTest : public qmtest::FusionFixture {
protected:
    static std::string Bytes(std::initializer_list<int> bytes, const std::string& text = "") {
        std::string out;
        for (int b : bytes) out += static_cast<char>(b);
        return out + text;
    }
    static constexpr const char* kTrack = "\\\\Den_Fusion\\MP3s\\Artist\\Album\\01.mp3";
};

TEST_F(RequestFusionTest, FindsItsServerGreetsItAndRegistersItsMusicFolder) {
    ASSERT_TRUE(StartFusion());
    EXPECT_EQ(den.Log(), (std::vector<std::string>{Bytes({'_', 0xA0}), "3m+", "3s+", "3Gc"}));
    EXPECT_EQ(fusion->ServerName(), "Den_Fusion");
    EXPECT_EQ(fusion->ServerAddress(), "127.0.0.1");
    EXPECT_EQ(fusion->Port(), den.Port());
    EXPECT_TRUE(Traced("Server taken: Den_Fusion at 127.0.0.1 port " + std::to_string(den.Port())));
    ASSERT_TRUE(PassUntil([&] { return FindShareNamed("\\\\Den_Fusion\\MP3s") != nullptr; }));
    EXPECT_TRUE(Traced("Check for Share: \\\\Den_Fusion\\MP3s"));
    EXPECT_EQ(TraceCount(". added new share"), 1);
    EXPECT_FALSE(CAudioRequest::Discovering());
}

TEST_F(RequestFusionTest, TakesOnlyAServerOfItsNetworkWithAPlainNameAndPortAndTheNameItIsGiven) {
    const std::string port = std::to_string(den.Port());
    const auto reply = [](const std::string& name, const std::string& ctrlPort) {
        return "ARQName: " + name + "\nCtrlPort: " + ctrlPort + "\nHDAddress: 127.0.0.1\n";
    };
    rollCall.SetReplies({{reply("Patio", port)},
                         {reply("Den_Fusion", "0")},
                         {reply("Den_Fusion", "70000")},
                         {reply("Den_Fusion", port + "x")},
                         {reply("..\\Den_Fusion", port)},
                         {reply("DEN_FUSION", port)}});
    ASSERT_TRUE(LoadFusion(FusionEntry("Den", R"(, "ServerName": "den_fusion")"), false));
    fusion->OnComponentInit();
    PauseOnFakeClock(100);
    // The name is matched without regard to case; the others are skipped, each traced.
    EXPECT_EQ(fusion->Discover(), 1);
    EXPECT_EQ(fusion->ServerName(), "DEN_FUSION");
    EXPECT_EQ(fusion->Port(), den.Port());
    EXPECT_EQ(TraceCount("SKIPPING"), 5);
    EXPECT_EQ(TraceCount("MATCH"), 1);

    // A server outside the network set is not taken.
    fusion->SetSetting("ServerNetwork", "10.1.2.0");
    rollCall.SetReplies({{reply("DEN_FUSION", port)}});
    EXPECT_EQ(fusion->Discover(), 0);
    EXPECT_TRUE(Traced("TIMEOUT LOOKING FOR PLAYER"));
    EXPECT_EQ(TraceCount("MATCH"), 1);
}

TEST_F(RequestFusionTest, SavesTheServerItTookWithItsMusicFolder) {
    root.WriteFile("Den_Fusion/MP3s/Jazz/01.mp3", "x");
    ASSERT_TRUE(LoadFusion(FusionEntry("Den") + ", " + FusionEntry("Patio"), false));
    auto* patioFusion = Component<CAudioRequest>("Patio");
    ASSERT_NE(patioFusion, nullptr);
    PauseOnFakeClock(100);
    ASSERT_EQ(fusion->Discover(), 1);
    EXPECT_EQ(fusion->DiskFolder(), "Jazz");
    // The music folder is saved from data version 34 on.
    for (int version : {34, 33}) {
        const CQMString path("fusion.dat");
        {
            CQMFile file(path);
            ASSERT_TRUE(file.Open(2));
            ASSERT_TRUE(fusion->WriteData(&file, version));
            file.Close();
        }
        CQMFile file(path);
        ASSERT_TRUE(file.Open(1));
        ASSERT_TRUE(patioFusion->ReadData(&file, version));
        EXPECT_EQ(patioFusion->ServerName(), "Den_Fusion") << version;
        EXPECT_EQ(patioFusion->DiskFolder(), version == 34 ? "Jazz" : "") << version;
        EXPECT_EQ(patioFusion->Port(), den.Port()) << version;
    }
}

TEST_F(RequestFusionTest, TheSecondComponentLeavesTheFirstsServerToIt) {
    rollCall.SetReplies({{den.RollCallReply("Den Fusion")}, {patio.RollCallReply("Patio Fusion"), true}});
    ASSERT_TRUE(LoadFusion(FusionEntry("Den") + ", " + FusionEntry("Patio")));
    auto* second = Component<CAudioRequest>("Patio");
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(PassUntil([&] { return fusion->IsConnected() && second->IsConnected(); }));
    EXPECT_NE(fusion->ServerAddress(), second->ServerAddress());
    EXPECT_TRUE(Traced("ADDRESS IN USE"));
    ASSERT_TRUE(PassUntil([&] { return den.Log().size() >= 4 && patio.Log().size() >= 4; }));
    EXPECT_TRUE(den.Connected() && patio.Connected());
}

TEST_F(RequestFusionTest, TransportVolumeAndFilesGoOutWithoutZoneBytes) {
    ASSERT_TRUE(StartFusion());
    den.reportAfterCommand = false;
    std::size_t mark = den.Log().size();
    fusion->PlayerCommand(2002);
    fusion->PlayerCommand(2001);
    fusion->PlayerCommand(2000);
    EXPECT_EQ(RecordsSince(den, mark, 3), (std::vector<std::string>{Bytes({'0', 0x8C}), Bytes({'0', 0x84}), Bytes({'0', 0x0E})}));
    EXPECT_EQ(fusion->PlayerState(), 1001);
    // A volume drops what still waits.
    fusion->PlayerCommand(2002);
    fusion->SetVolume(40);
    EXPECT_EQ(RecordsSince(den, mark + 3, 1), (std::vector<std::string>{Bytes({'I', 40})}));

    // A track plays by its path in the server's music folder.
    AddTrack(*fusion, kTrack);
    AddTrack(*fusion, "C:\\Music\\02.mp3");
    AddTrack(*fusion, "\\\\Den_Fusion\\MP3s\\" + std::string(300, 'a'));
    mark = den.Log().size();
    ASSERT_EQ(fusion->MP3Source().ChangeToTrack(0), 1);
    EXPECT_EQ(RecordsSince(den, mark, 3),
              (std::vector<std::string>{Bytes({'0', 0xA0}), Bytes({'M', 24}, "/MP3/Artist/Album/01.mp3"), Bytes({'0', 0x8C})}));
    EXPECT_EQ(den.File(), "/MP3/Artist/Album/01.mp3");
    EXPECT_EQ(fusion->PlayerState(), 1002);
    // A path that is not a network path sends no file; one too long for the command is played
    // as done.
    mark = den.Log().size();
    ASSERT_EQ(fusion->MP3Source().ChangeToTrack(1), 1);
    EXPECT_EQ(RecordsSince(den, mark, 2), (std::vector<std::string>{Bytes({'0', 0xA0}), Bytes({'0', 0x8C})}));
    EXPECT_FALSE(fusion->IsTrackDone());
    ASSERT_EQ(fusion->MP3Source().ChangeToTrack(2), 1);
    EXPECT_TRUE(fusion->IsTrackDone());
    EXPECT_TRUE(Traced("File: path too long, track skipped"));
}

TEST_F(RequestFusionTest, ATrackEndSoonAfterTheNextFileWasSentStartsIt) {
    ASSERT_TRUE(StartFusion());
    den.reportAfterCommand = false;
    AddTrack(*fusion, kTrack);
    AddTrack(*fusion, "\\\\Den_Fusion\\MP3s\\Artist\\Album\\02.mp3");
    std::size_t mark = den.Log().size();
    ASSERT_EQ(fusion->MP3Source().ChangeToTrack(0), 1);
    RecordsSince(den, mark, 3);
    // The play list moves on while the server still plays: the next file is sent ahead.
    ASSERT_EQ(fusion->MP3Source().MakeCurrent(1), 1);
    mark = den.Log().size();
    fusion->NotifyTrackChanged();
    EXPECT_EQ(RecordsSince(den, mark, 1), (std::vector<std::string>{Bytes({'M', 24}, "/MP3/Artist/Album/02.mp3")}));
    EXPECT_TRUE(Traced("Track Changed, queue next track"));

    // The server reports a stop with that many seconds left.
    const auto stop = [&](int remaining, const char* trace) {
        const int before = TraceCount(trace);
        ASSERT_TRUE(den.Send(RequestZones::IntReport(0x07, 200, 0xFF) + RequestZones::IntReport(0x06, 200 - remaining, 0xFF) +
                             RequestZones::ByteReport(0x05, FusionServer::kStopped, 0xFF)));
        ASSERT_TRUE(CommUntil([&] { return TraceCount(trace) > before; })) << trace;
    };
    // The end 3 s after the file was sent starts it.
    Advance(3000);
    mark = den.Log().size();
    stop(2, "Restarting Player");
    EXPECT_EQ(fusion->PendingAction(), -1);
    EXPECT_EQ(RecordsSince(den, mark, 1), (std::vector<std::string>{Bytes({'0', 0x8C})}));
    // Later, the end waits for the play list's next track, which then starts from the beginning.
    Advance(6000);
    mark = den.Log().size();
    stop(2, "Status:Stopped (Track Done)");
    EXPECT_EQ(fusion->PendingAction(), 3);
    fusion->NotifyTrackChanged();
    EXPECT_TRUE(Traced("Track Changed, restarting Player"));
    EXPECT_EQ(RecordsSince(den, mark, 3).front(), Bytes({'0', 0xA0}));
    // With 10 s left it is a stop at the server.
    Advance(1000);
    stop(10, "Status:Stopped, zone ff");
    EXPECT_EQ(fusion->PendingAction(), 0);
}

TEST_F(RequestFusionTest, TheServersOwnActionsReachTheSourceOnce) {
    ASSERT_TRUE(StartFusion());
    AddTrack(*fusion, kTrack);
    den.SetTimes(20, 200);
    ASSERT_EQ(fusion->MP3Source().ChangeToTrack(0), 1);
    // The server's report right after the commands is their echo.
    ASSERT_TRUE(PassUntil([&] { return Traced("Status:Playing"); }));
    Passes();
    EXPECT_FALSE(Traced("Play By User"));
    // Later its own stop stops the source.
    Advance(600);
    den.reportAfterCommand = false;
    ASSERT_TRUE(den.Send(RequestZones::ByteReport(0x05, FusionServer::kStopped, 0xFF)));
    ASSERT_TRUE(PassUntil([&] { return Traced("Stopped By User"); }));
    EXPECT_FALSE(fusion->MP3Source().IsPlaying());
    EXPECT_EQ(TraceCount("Stopped By User"), 1);
}

TEST_F(RequestFusionTest, AReceiveBufferFullWithoutAFrameEndIsDropped) {
    ASSERT_TRUE(StartFusion());
    // Bytes of no frame fill the buffer; the frame after them is still read.
    ASSERT_TRUE(den.Send(std::string(CAudioRequest::kReceiveBytes, 'x')));
    ASSERT_TRUE(den.Send(RequestZones::PowerReport(100, 33, 0xFF)));
    ASSERT_TRUE(PassUntil([&] { return fusion->RegisteredVolume() == 33; }));
    EXPECT_TRUE(Traced("Error: Buffer Overrun"));
    // A frame for a zone byte is not this server's.
    ASSERT_TRUE(den.Send(RequestZones::PowerReport(100, 50, 0xF1) + RequestZones::PowerReport(100, 51, 0xFF)));
    ASSERT_TRUE(PassUntil([&] { return fusion->RegisteredVolume() == 51; }));
    EXPECT_EQ(TraceCount("rx: 36 64 00 00 00 00 00 32 F1"), 1);
}

}  // namespace
