// The whole road once: the core loads the plug-in from a house file with the server's link and
// an audio player on the simulated device; the login completes, the share's scan fills the
// house's library, and a track played from the core's play list is started by the device's own
// menus and timed as it plays.
#include <gtest/gtest.h>

#include "drivers/xperinetdrv/tests/xperinetfixture.h"

namespace {

class XperinetEndToEndTest : public qmtest::XperinetPlayerFixture {};

TEST_F(XperinetEndToEndTest, APlayListTrackPlaysOnTheDevice) {
    CAudioDatabase& house = CAudioServer::Instance()->Database();
    int artist = -1, album = -1, track = -1;
    ASSERT_TRUE(link->FindTrackByName(CQMString("Song 12"), &artist, &album, &track));
    CMP3Source& source = player->MP3Source();
    source.AppendItem(artist, album, track);
    Start([&] { source.PlaylistCommand(5008); });
    ASSERT_TRUE(Done());
    EXPECT_EQ(Device([&] { return device.playing; }), "Song 12");
    EXPECT_EQ(NarrowText(source.CurrentTrackTitle()), "Song 12");
    EXPECT_EQ(NarrowText(house.X_Artist(artist).name), "Artist 12");
    EXPECT_EQ(source.State(), CMP3Source::kPlaying);
    ASSERT_TRUE(CommUntil([&] { return player->PlaybackState() == CMP3Source::kPlaying; }));
    // The song lasts 180 s on the device: half of it played is half on the play list.
    Advance(90000);
    int percent = -1;
    source.UseCurrentFile([&](CAudioFile* file) { percent = file ? file->PlayPercent() : -1; });
    EXPECT_EQ(percent, 50);
}

}  // namespace
