// End to end in the core: a house with an AudioTron and a Barix, each on its simulator, and the
// core's play list playing an MP3 track file made here (served by the test kit's track plug-in)
// on each: the devices are told to play and receive the track's bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "mp3legacyfixture.h"
#include "platform/rootfolder.h"
#include "tests/support/mp3tone.h"
#include "varkel/runtime/narrowtext.h"

namespace qmtest {
namespace {

class Mp3LegacyRoad : public Mp3LegacyTest {
protected:
    void SetUp() override {
        Mp3LegacyTest::SetUp();
        system = std::make_unique<CSystem>();
        CHouse house;
        std::string error;
        ASSERT_TRUE(system->LoadPlugIn(QM_MP3TRACKS_PLUGIN));
        ASSERT_TRUE(system->LoadPlugIn(QM_MP3LEGACYDRV_PLUGIN));
        ASSERT_TRUE(ParseHouse(House(), &house, &error)) << error;
        ASSERT_TRUE(system->BuildHouse(house));
        den = Component<CAudioTron>("Den");
        patio = Component<CBarix>("Patio");
        ASSERT_TRUE(den && patio);
        track = Tone(30);
        CAudioDatabase& database = CAudioServer::Instance()->Database();
        const int artist = database.AddArtist(CQMString("Test Artist"));
        const int album = database.AddAlbum(artist, CQMString("Test Album"), CQMString("A1"));
        const std::filesystem::path file = platform::MapPath(u"C:\\MUSIC\\tone.mp3");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(track.data(), static_cast<std::streamsize>(track.size()));
        QMT_TRACK entry;
        entry.nType = 1;
        entry.nLength = 30;
        entry.path = CQMString(u"C:\\MUSIC\\tone.mp3");
        entry.name = CQMString("Evening Tone");
        const int id = database.AddTrack(album, entry);
        den->MP3Source().AppendItem(artist, album, id);
        patio->MP3Source().AppendItem(artist, album, id);
        system->StartStepping();
    }
    std::string track;
};

TEST_F(Mp3LegacyRoad, ThePlayListsTrackReachesTheAudioTronWithItsTitlesAndTheBarix) {
    ASSERT_GT(track.size(), 70000u);
    ASSERT_EQ(den->MP3Source().PlaylistCommand(5008), 1);
    EXPECT_EQ(NextLine(), "GET apicmd.asp?cmd=Clear");
    EXPECT_EQ(NextLine(), "GET apiqfile.asp?type=file&file=http://127.0.0.1:" + std::to_string(streamPort));
    EXPECT_EQ(NextLine(), "GET apicmd.asp?cmd=Play");
    ASSERT_TRUE(RunUntil([&] { return audiotronSim->Audio().size() == track.size(); }));
    const std::vector<std::uint8_t> audio = audiotronSim->Audio();
    EXPECT_TRUE(std::equal(audio.begin(), audio.end(), reinterpret_cast<const std::uint8_t*>(track.data())));
    std::vector<std::size_t> every;
    for (std::size_t at = 32768; at <= track.size(); at += 32768) every.push_back(at);
    EXPECT_EQ(audiotronSim->BlockOffsets(), every);
    // The track's title while it is the source's; once the source has handed all of it over, the
    // system's name.
    const std::vector<std::string> titles = audiotronSim->Titles();
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.front(), "StreamTitle='Evening Tone';");
    for (const std::string& title : titles)
        EXPECT_TRUE(title == "StreamTitle='Evening Tone';" || title == "StreamTitle='" + NarrowText(CSystem::SystemName()) + "';") << title;
    EXPECT_EQ(audiotronSim->BadBlocks(), 0);

    patio->SetVolume(60);
    ASSERT_EQ(NextDatagram(), std::string("v=12\r\n\r\n\0", 9));
    ASSERT_EQ(patio->MP3Source().PlaylistCommand(5008), 1);
    EXPECT_EQ(NextDatagram(), std::string("v=12\r\n\r\n\0", 9));
    EXPECT_EQ(NextDatagram(), std::string("c=1\r\n\0", 6));
    ASSERT_TRUE(RunUntil([&] { return barixSim->Audio().size() == track.size(); }));
    const std::vector<std::uint8_t> sunk = barixSim->Audio();
    EXPECT_TRUE(std::equal(sunk.begin(), sunk.end(), reinterpret_cast<const std::uint8_t*>(track.data())));
}

}  // namespace
}  // namespace qmtest
