// The internal player in the core: a house file with the player, the play list's two MP3 track
// files (made here, served by the test's track plug-in as a media server serves them) streamed to
// it by the core, heard on the null device one after the other, and a stop from the core.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "drivers/playerdrv/mp3decoder.h"
#include "platform/rootfolder.h"
#include "playerfixture.h"

namespace qmtest {
namespace {

class PlayerRoad : public PluginCoreTest {
protected:
    void SetUp() override {
        system = std::make_unique<CSystem>();
        CHouse house;
        std::string error;
        ASSERT_TRUE(system->LoadPlugIn(QM_MP3TRACKS_PLUGIN));
        ASSERT_TRUE(system->LoadPlugIn(QM_PLAYERDRV_PLUGIN));
        ASSERT_TRUE(ParseHouse(R"({"trace": true, "components": [{"name": "Kitchen Player", "type": 5005}]})", &house, &error))
            << error;
        ASSERT_TRUE(system->BuildHouse(house));
        player = Component<CQMPlayer>("Kitchen Player");
        ASSERT_NE(player, nullptr);
    }

    // A track of the library whose file holds the bytes.
    int AddTrack(int album, const char16_t* path, const Bytes& bytes, const char* name) {
        const std::filesystem::path file = platform::MapPath(path);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        QMT_TRACK track;
        track.nType = 1;
        track.nLength = 3;
        track.path = CQMString(path);
        track.name = CQMString(name);
        return CAudioServer::Instance()->Database().AddTrack(album, track);
    }

    // Comm-thread steps and idle passes with the clock moving, until done.
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 6000; ++i) {
            system->CommPass();
            system->IdlePass();
            if (done()) return true;
            Advance(20);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return false;
    }

    static Bytes Played() { return platform::NullWaveOutPlayedBytes(); }

    // The player goes with its device before the null device's hooks and record are reset.
    void TearDown() override { StopCore(); }

    platform::NullWaveHookReset hooks;
    CQMPlayer* player = nullptr;
};

TEST_F(PlayerRoad, ThePlayListsTwoTracksAreHeardInOrderAndAStopEndsTheSound) {
    const Bytes first = EncodeMP3(Tone(44100, 2, 3.0), 44100, 2);
    const Bytes second = EncodeMP3(Tone(44100, 2, 4.0), 44100, 2, 160);
    CAudioDatabase& database = CAudioServer::Instance()->Database();
    const int artist = database.AddArtist(CQMString("Test Artist"));
    const int album = database.AddAlbum(artist, CQMString("Test Album"), CQMString("A1"));
    CMP3Source& list = player->MP3Source();
    list.AppendItem(artist, album, AddTrack(album, u"C:\\MUSIC\\one.mp3", first, "One"));
    list.AppendItem(artist, album, AddTrack(album, u"C:\\MUSIC\\two.mp3", second, "Two"));
    system->StartStepping();

    ASSERT_EQ(list.PlaylistCommand(5008), 1);
    Bytes both = first;
    both.insert(both.end(), second.begin(), second.end());
    const Bytes reference = DecodeMP3(both);
    const Bytes firstPcm = DecodeMP3(first);
    ASSERT_TRUE(RunUntil([&] { return Played().size() > firstPcm.size() + 4 * CWAVEBuffer::kBufferBytes; }));
    int state = 0;
    int level = 0;
    ASSERT_TRUE(player->GetPlayerState(&state, &level));
    EXPECT_EQ(state, 1002);
    EXPECT_TRUE(CCallLog::Contains(Call("NotifyTrackChanged", player->ID(), 1)));
    const Bytes played = Played();
    EXPECT_TRUE(std::equal(played.begin(), played.end(), reference.begin())) << "the first track, then the second";

    list.PlaylistCommand(5006);
    ASSERT_TRUE(RunUntil([&] { return player->State() == CQMPlayer::kReady; }));
    const std::size_t heard = Played().size();
    for (int i = 0; i < 50; ++i) {
        system->CommPass();
        system->IdlePass();
        Advance(100);
    }
    EXPECT_EQ(Played().size(), heard) << "nothing is heard after the stop";
    EXPECT_FALSE(player->DeviceOpen());
    ASSERT_TRUE(player->GetPlayerState(&state, &level));
    EXPECT_EQ(state, 1001);
}

}  // namespace
}  // namespace qmtest
