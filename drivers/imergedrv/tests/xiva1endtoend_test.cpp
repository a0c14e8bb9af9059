// The whole road once: the core loads the plug-in from a house file with a series-1 link and a
// zone on the simulated server; the share's scan fills the house's library, the core's play list
// plays a track, which the server shows selected and playing, and the server's "<DONE>" at its
// end moves the play list to the next track.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "drivers/imergedrv/tests/xiva1fixture.h"

namespace {

class XiVA1EndToEndTest : public qmtest::XiVA1Fixture {
protected:
    void TearDown() override {
        StopIdling();
        XiVA1Fixture::TearDown();
    }
    // The core's idle loop on a thread of its own, as it runs beside the link's: the play list's
    // next track is started there, and waits for the link's answers.
    void StartIdling() {
        m_idler = std::thread([this] {
            while (!m_bStop) {
                system->IdlePass();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    void StopIdling() {
        m_bStop = true;
        if (m_idler.joinable()) m_idler.join();
    }
    // Comm passes with the clock moving by step each.
    bool CommClockUntil(const std::function<bool()>& done, std::uint32_t step) {
        for (int i = 0; i < 6000; ++i) {
            system->CommPass();
            if (done()) return true;
            Advance(step);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    int TrackIndex(const char* id) {
        int artist = -1, album = -1, track = -1;
        CAudioShareImerge::FindTrackByPath(CQMString(id), *CAudioServer::Instance(), artist, album, track);
        return track;
    }

private:
    std::thread m_idler;
    std::atomic<bool> m_bStop{false};
};

TEST_F(XiVA1EndToEndTest, ThePlayListPlaysOnTheServerAndMovesOnWhenATrackIsDone) {
    ASSERT_TRUE(Load(1));
    ASSERT_NE(zone, nullptr);
    ASSERT_TRUE(Scanned());
    CAudioDatabase& house = CAudioServer::Instance()->Database();
    EXPECT_EQ(house.NTracks(), 5);
    EXPECT_EQ(Share()->NTracks(), 5);

    CMP3Source& source = zone->MP3Source();
    const int artist = house.FindArtist(CQMString("Abba"));
    const int album = house.FindAlbum(artist, CQMString("Arrival"));
    source.AppendItem(artist, album, TrackIndex("T31"));
    const int beatles = house.FindArtist(CQMString("Beatles"));
    source.AppendItem(beatles, house.FindAlbum(beatles, CQMString("Abbey Road")), TrackIndex("T32"));
    Start([&] { source.PlaylistCommand(5008); });
    ASSERT_TRUE(Done());
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Server([&] { return server.zones[1].track + " " + server.zones[1].mode; }), "T31 PLAY");
    EXPECT_EQ(NarrowText(source.CurrentTrackTitle()), "Money, Money, Money");

    // Money, Money, Money lasts 185 s: the server says it is done, and the next track plays.
    StartIdling();
    ASSERT_TRUE(CommClockUntil([&] { return Server([&] { return server.zones[1].track + " " + server.zones[1].mode; }) == "T32 PLAY"; }, 100));
    EXPECT_TRUE(Traced(". *** TRACK DONE ***, zone 1"));
    EXPECT_TRUE(CommClockUntil([&] { return source.CurrentTrack() == 1 && zone->SelectedTrack() == "T32"; }, 0));
    StopIdling();
    EXPECT_EQ(NarrowText(source.CurrentTrackTitle()), "Come Together");
}

}  // namespace
