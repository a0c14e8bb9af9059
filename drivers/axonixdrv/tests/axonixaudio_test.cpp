// The decks' audio components on the simulated server: the play request of each deck type, the
// keys, the track's own clock moving the play list on, the deck's modes, and the failures.
#include <gtest/gtest.h>

#include "drivers/axonixdrv/tests/axonixdeckfixture.h"
#include "platform/clock.h"

namespace {

// Plays tracks through the decks' audio components and checks what reaches the simulated server:
// the play request, the remote-control keys and the traces. Time moves only as a test advances it,
// and passes let the link's work go through, so a test waits for a state with PassUntil before it
// looks at the results. The last fixture takes a track alone, without server or deck, to check its
// timing to the millisecond.
class AxonixAudioTest : public qmtest::AxonixDeckFixture {};

TEST_F(AxonixAudioTest, ATrackPlaysForItsLengthWithPausesAndTheListMovesOn) {
    PlayList(3);
    ASSERT_TRUE(KeysAre(3, {"KEY_HOME_PAGE"}));
    ASSERT_TRUE(PassUntil([&] { return server.PlayRequests().size() == 1; }));
    EXPECT_EQ(server.PlayRequests()[0], Play("pm=127.0.0.3&deck=G2&db=DB_AUDIO&id=501"));
    ASSERT_TRUE(PassUntil([&] { return Traced("> deck.3 MODE_AUDIO"); }));
    EXPECT_TRUE(Traced("Found IP,Mac: 127.0.0.50  not used"));
    EXPECT_EQ(link->DeckMode(3), CAxonixInterface::kModeAudio);
    Passes(5);
    Advance(2000);
    // 2000 ms of the track's 4 s have run, which is 50 percent.
    EXPECT_EQ(Percent(3), 50);
    // A pause holds the clock: the track ends that much later.
    Music(3).MP3Source().PlaylistCommand(5007);
    ASSERT_TRUE(KeysAre(3, {"KEY_HOME_PAGE", "KEY_EPG"}));
    // Longer than the whole track: were the clock still running, the list would move on here.
    Advance(5000);
    Passes(5);
    EXPECT_EQ(Percent(3), 50);
    Music(3).MP3Source().PlaylistCommand(5008);
    ASSERT_TRUE(KeysAre(3, {"KEY_HOME_PAGE", "KEY_EPG", "KEY_PLAYPAUSE"}));
    // 2000 ms before the pause and 2100 after it make 4100, just past the 4000 ms length; the 5000
    // ms paused do not count.
    Advance(2100);
    // The deck plays audio already: the next track goes without the home page.
    ASSERT_TRUE(PassUntil([&] { return server.PlayRequests().size() == 2; }));
    EXPECT_EQ(server.PlayRequests()[1], Play("pm=127.0.0.3&deck=G2&db=DB_AUDIO&id=502"));
    EXPECT_EQ(Music(3).MP3Source().CurrentTrack(), 1);
    Passes(5);
    // The whole key list is compared after some extra passes, so a second KEY_HOME_PAGE would show
    // up here.
    EXPECT_EQ(server.Keys(3), (std::vector<std::string>{"KEY_HOME_PAGE", "KEY_EPG", "KEY_PLAYPAUSE"}));
}

TEST_F(AxonixAudioTest, AMediaDeck2NamesItsPlayerAndPausesByPlayPause) {
    PlayList(1);
    ASSERT_TRUE(PassUntil([&] { return server.PlayRequests().size() == 1; }));
    // This deck type goes by the player id from the server's list and has no "deck=" field; deck 3
    // goes by its own address.
    EXPECT_EQ(server.PlayRequests()[0], Play("pm=P1&db=DB_AUDIO&id=501"));
    ASSERT_TRUE(PassUntil([&] { return link->DeckMode(1) == CAxonixInterface::kModeAudio; }));
    // The same pause command that sends KEY_EPG on deck 3 sends KEY_PLAYPAUSE here.
    Music(1).MP3Source().PlaylistCommand(5007);
    Music(1).MP3Source().PlaylistCommand(5006);
    ASSERT_TRUE(KeysAre(1, {"KEY_HOME_PAGE", "KEY_PLAYPAUSE", "KEY_ESCAPE"}));
    // The stop key, once the deck took it, leaves the deck idle.
    ASSERT_TRUE(PassUntil([&] { return link->DeckMode(1) == CAxonixInterface::kModeIdle; }));
}

TEST_F(AxonixAudioTest, WhileTheDeckPlaysAFilmTheKeysStayHome) {
    link->SetDeckMode(3, CAxonixInterface::kModeVideo);
    // An ignored command still returns 1, so the result alone does not tell whether a key went
    // out.
    for (int command : {2000, 2001, 2002}) EXPECT_EQ(Music(3).PlayerCommand(command), 1) << command;
    EXPECT_EQ(TraceCount(". VIDEO mode, command ignored"), 3);
    // A key that must not come cannot be waited for, so ten passes give a wrong one time to
    // arrive.
    Passes(10);
    EXPECT_TRUE(server.Keys(3).empty());
}

TEST_F(AxonixAudioTest, APlayRequestWithoutAnswerEndsTheTrackAndIdlesTheDeck) {
    // Matches the first track's request only; the second, id 502, is answered.
    server.unanswered = {"DB_AUDIO&id=501"};
    PlayList(3);
    ASSERT_TRUE(PassUntil([&] { return Traced(". failed, no response"); }));
    // The play list moves on to the next track, which the server answers.
    ASSERT_TRUE(PassUntil([&] { return server.PlayRequests().size() == 2; }));
    EXPECT_TRUE(Traced("> deck.3 MODE_IDLE"));
    EXPECT_EQ(Music(3).MP3Source().CurrentTrack(), 1);
}

TEST_F(AxonixAudioTest, AFilmStartedOnTheDeckIgnoresTheStopItCausesOnce) {
    PlayList(3);
    // Percent is -1 while there is no current file, so 0 also shows that the track is loaded.
    ASSERT_TRUE(PassUntil([&] { return link->DeckMode(3) == CAxonixInterface::kModeAudio && Percent(3) == 0; }));
    Music(3).StopMP3Source();
    EXPECT_TRUE(Traced(". Stop m_pMP3Source"));
    EXPECT_TRUE(Traced("Ignore Command PLAYER_STOP"));
    // Only the one stop that StopMP3Source causes is swallowed; this next one reaches the deck as
    // the single KEY_ESCAPE.
    EXPECT_EQ(Music(3).PlayerCommand(2000), 1);
    ASSERT_TRUE(KeysAre(3, {"KEY_HOME_PAGE", "KEY_ESCAPE"}));
    // Nothing plays now: a second film stops nothing.
    Music(3).StopMP3Source();
    EXPECT_EQ(TraceCount(". Stop m_pMP3Source"), 1);
}

TEST_F(AxonixAudioTest, NotifyTrackChangedPlaysTheCurrentTrack) {
    PlayList(3);
    ASSERT_TRUE(PassUntil([&] { return server.PlayRequests().size() == 1; }));
    Music(3).NotifyTrackChanged();
    EXPECT_TRUE(Traced("NOTIFY_TRACK_CHANGED"));
    ASSERT_TRUE(PassUntil([&] { return server.PlayRequests().size() == 2; }));
    // Id 501 again: the notification repeats the current track and does not step to 502.
    EXPECT_EQ(server.PlayRequests()[1], Play("pm=127.0.0.3&deck=G2&db=DB_AUDIO&id=501"));
}

class AxonixTrackTest : public ::testing::Test {
protected:
    // The length is in seconds, while the clock advances in milliseconds: 200 here is 200000
    // there.
    static QMT_TRACK Track(int seconds) {
        QMT_TRACK track;
        track.nType = CAxonixTrack::kType;
        track.nLength = seconds;
        return track;
    }
    platform::FakeClock clock;
};

TEST_F(AxonixTrackTest, TheClockRunsWhileTimingAndAZeroLengthIsNoPercent) {
    CAxonixTrack track(Track(200));
    track.StartTiming();
    clock.Advance(100000);
    EXPECT_EQ(track.PlayPercent(), 50);
    track.PauseTiming();
    clock.Advance(50000);
    EXPECT_EQ(track.CheckDone(), 0);
    track.ResumeTiming();
    // 100000 ms before the pause and 99999 after it make 199999, one short of the end; the next
    // millisecond completes the track.
    clock.Advance(99999);
    EXPECT_EQ(track.CheckDone(), 0);
    clock.Advance(1);
    EXPECT_EQ(track.CheckDone(), 1);
    EXPECT_EQ(track.PlayPercent(), 100);

    // With no length there is no share to work out, so the percentage stays 0 however much time
    // has passed.
    CAxonixTrack empty(Track(0));
    empty.StartTiming();
    clock.Advance(5000);
    EXPECT_EQ(empty.PlayPercent(), 0);
}

}  // namespace
