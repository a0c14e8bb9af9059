// The audio player on the simulated device: a play-list track started through the device's music
// menus, the failures on the way, the player commands, and the device's reports moving the play
// list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/xperinetdrv/tests/xperinetfixture.h"
#include "varkel/runtime/narrowtext.h"

namespace {

using qmtest::XperinetDevice;

class XperinetAudioTest : public qmtest::XperinetPlayerFixture {};

TEST_F(XperinetAudioTest, PlaysAPlayListTrackThroughTheMenus) {
    struct Case {
        const char* artist;
        const char* album;
        const char* title;
        std::vector<std::string> lines;
    };
    // Artist 15 is on the third page of the artists; its second album's Track 9 on the second
    // page of the songs.
    const Case cases[] = {
        {"Artist 15", "Second", "Track 3",
         {"*01/set mode control panel", "*01/music jump artist", "*01/menu page down", "*01/menu page down",
          "*01/select menu line 1", "*01/select menu line 2", "*01/select menu line 4", "*01/select menu line 3",
          "*01/select menu line 1", "*01/set mode remote control"}},
        {"Artist 15", "Second", "Track 9",
         {"*01/music stop", "*01/set mode control panel", "*01/music jump artist", "*01/menu page down", "*01/menu page down",
          "*01/select menu line 1", "*01/select menu line 2", "*01/select menu line 4", "*01/menu page down",
          "*01/select menu line 2", "*01/select menu line 1", "*01/set mode remote control"}},
    };
    for (const Case& c : cases) {
        Device([&] { return device.lines.clear(), 0; });
        ASSERT_TRUE(Play(c.artist, c.album, c.title));
        ASSERT_TRUE(Done()) << c.title;
        EXPECT_EQ(Lines(), c.lines) << c.title;
        EXPECT_EQ(Device([&] { return device.playing; }), c.title);
        ASSERT_TRUE(CommUntil([&] { return player->PlaybackState() == 1002; }));
        // Reported at once after the command: the play list is left as it is.
        EXPECT_FALSE(Traced("..Track DONE"));
    }
    EXPECT_TRUE(Traced("..Found Artist Menu"));
}

TEST_F(XperinetAudioTest, AnArtistTheDeviceLacksEndsAtTheLastPage) {
    AddUnknownTrack("Nobody", "Nothing", "Silence");
    ASSERT_TRUE(Play("Nobody", "Nothing", "Silence"));
    ASSERT_TRUE(Done());
    EXPECT_EQ(Count("*01/menu page down"), 2);
    EXPECT_EQ(Lines().back(), "*01/set mode remote control");
    EXPECT_EQ(Count("*01/select menu line 1"), 0);
}

TEST_F(XperinetAudioTest, ATrackMissingFromTheLastSongPageStillWaitsThenHandsBack) {
    AddUnknownTrack("Artist 15", "Second", "Track 99");
    ASSERT_TRUE(Play("Artist 15", "Second", "Track 99"));
    ASSERT_TRUE(CommUntil([&] { return Traced(". Failed to find Track"); }));
    EXPECT_EQ(Count("*01/set mode remote control"), 0);
    Advance(1000);
    ASSERT_TRUE(Done());
    EXPECT_TRUE(Traced(". WAIT for select Track timed out"));
    EXPECT_EQ(Lines().back(), "*01/set mode remote control");
    EXPECT_EQ(Device([&] { return device.playing; }), "");
}

TEST_F(XperinetAudioTest, NoArtistMenuWithinItsTimeEndsThePlay) {
    Device([&] { return device.unanswered.insert("music jump artist"), 0; });
    ASSERT_TRUE(Play("Artist 1", "Album 1", "Song 1"));
    ASSERT_TRUE(DeviceGot("*01/music jump artist"));
    Advance(5000);
    ASSERT_TRUE(Done());
    EXPECT_TRUE(Traced("..WAIT for Artist Menu timed out"));
    EXPECT_TRUE(Traced("..Failed to get Artist Menu"));
    EXPECT_EQ(Lines().back(), "*01/set mode remote control");
}

TEST_F(XperinetAudioTest, AVideoIsEscapedFirst) {
    Device([&] { return device.playingVideo = true; });
    ASSERT_TRUE(Reports(XperinetDevice::Message(1, 5, "01")));
    ASSERT_TRUE(CommUntil([&] { return link->PlayingKind() == CXperinetInterface::kPlayingVideo; }));
    ASSERT_TRUE(Play("Artist 2", "Album 2", "Song 2"));
    ASSERT_TRUE(Done());
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().front(), "*01/Escape");
    EXPECT_EQ(Count("*01/music stop"), 0);
    EXPECT_EQ(Device([&] { return device.playing; }), "Song 2");
}

TEST_F(XperinetAudioTest, PlayerCommandsAndTheirOneShotIgnores) {
    struct Case {
        int command;
        const char* words;
        int state;
    };
    for (const Case& c : {Case{2001, "*01/music pause", 1004}, Case{2002, "*01/music resume", 1002},
                          Case{2000, "*01/music stop", 1001}, Case{2004, "*01/music stop", 1001}}) {
        Device([&] { return device.lines.clear(), 0; });
        EXPECT_EQ(player->PlayerCommand(c.command), 1);
        ASSERT_TRUE(DeviceGot(c.words)) << c.command;
        EXPECT_EQ(player->PlaybackState(), c.state) << c.command;
    }
    EXPECT_EQ(player->PlayerCommand(1999), 1);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(xperinetaudio"));
    // A play command without an Xperinet track as the current file sends nothing.
    Device([&] { return device.lines.clear(), 0; });
    CCallLog::Clear();
    EXPECT_EQ(player->PlayerCommand(2003), 1);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(xperinetaudio"));
    Passes();
    EXPECT_TRUE(Lines().empty());
}

TEST_F(XperinetAudioTest, TheDevicesOwnReportsMoveThePlayList) {
    ASSERT_TRUE(Play("Artist 3", "Album 3", "Song 3"));
    ASSERT_TRUE(Done());
    Device([&] { return device.lines.clear(), 0; });
    CMP3Source& source = player->MP3Source();
    ASSERT_TRUE(CommUntil([&] { return player->PlaybackState() == 1002; }));

    // A stop of the device's own, long after the last command: the play list stops, and the
    // stop it passes back is not sent again.
    Advance(7000);
    ASSERT_TRUE(Reports(Device([&] { return device.StopOnItsOwn(1); })));
    ASSERT_TRUE(CommUntil([&] { return Traced(". Stop m_pMP3Source"); }));
    EXPECT_EQ(source.State(), CMP3Source::kStopped);
    EXPECT_TRUE(Traced("Ignore Command PLAYER_STOP"));
    Passes();
    EXPECT_EQ(Count("*01/music stop"), 0);
    player->PlayerCommand(2000);
    ASSERT_TRUE(DeviceGot("*01/music stop"));

    // The user starts a song at the device: it becomes the play list's current track.
    Advance(4000);
    ASSERT_TRUE(Reports(Device([&] { return device.PlayOnItsOwn(1, "Song 7"); })));
    ASSERT_TRUE(CommUntil([&] { return NarrowText(source.CurrentTrackTitle()) == "Song 7"; }));
    EXPECT_TRUE(Traced(". **** user selected track: Song 7"));
    EXPECT_EQ(source.State(), CMP3Source::kPlaying);
    EXPECT_EQ(source.NItems(), 1);
    EXPECT_TRUE(CCallLog::Contains("StateChanged(" + std::to_string(player->ID()) + ")"));
    EXPECT_EQ(Count("*01/music jump artist"), 0);

    // Paused and resumed at the device: the play list follows once each way, sending nothing.
    ASSERT_TRUE(Reports(XperinetDevice::Message(1, 6, "03")));
    ASSERT_TRUE(CommUntil([&] { return source.State() == CMP3Source::kPaused; }));
    EXPECT_TRUE(Traced("Ignore Command PLAYER_PAUSE"));
    ASSERT_TRUE(Reports(XperinetDevice::Message(1, 6, "01")));
    ASSERT_TRUE(CommUntil([&] { return source.State() == CMP3Source::kPlaying; }));
    EXPECT_TRUE(Traced("..Resume Play"));
    EXPECT_TRUE(Traced("Ignore Command PLAYER_RESUME"));
    Passes();
    EXPECT_EQ(Count("*01/music pause") + Count("*01/music resume"), 0);

    // The device moved on by itself: the play list's track is done.
    Advance(4000);
    ASSERT_TRUE(Reports(Device([&] { return device.PlayOnItsOwn(1, "Song 8"); })));
    ASSERT_TRUE(CommUntil([&] { return Traced("..Track DONE, start New Track"); }));
    int done = 0;
    source.UseCurrentFile([&](CAudioFile* file) { done = file ? file->Done() : -1; });
    EXPECT_EQ(done, 1);
}

TEST_F(XperinetAudioTest, ASongTheLibraryLacksEmptiesThePlayList) {
    int artist = -1, album = -1, track = -1;
    ASSERT_TRUE(link->FindTrackByName(CQMString("Song 1"), &artist, &album, &track));
    player->MP3Source().AppendItem(artist, album, track);
    Advance(4000);
    ASSERT_TRUE(Reports(Device([&] { return device.PlayOnItsOwn(1, "Not In The Library"); })));
    ASSERT_TRUE(CommUntil([&] { return Traced("SelectUserTrack .."); }));
    EXPECT_EQ(player->MP3Source().NItems(), 0);
    Passes();
    EXPECT_EQ(Count("*01/music stop"), 0);
}

TEST_F(XperinetAudioTest, OtherUnitsMessagesAreNotThePlayers) {
    ASSERT_TRUE(Reports(XperinetDevice::Message(2, 5, "02") + XperinetDevice::Message(2, 13, "Song 4") +
                        XperinetDevice::Message(1, 13, "Song 5")));
    ASSERT_TRUE(CommUntil([&] { return player->DeviceTrackName() == "Song 5"; }));
    EXPECT_FALSE(Traced("..Current Audio Track: Song 4"));
}

}  // namespace
