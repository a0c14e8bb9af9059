// The series-1 zone on the simulated server: the player commands, a play-list track selected and
// played, the power-on and acknowledgement waits, the server's reports moving the play list, a
// track started at the server, the rescan command, and the track's percent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/imergedrv/tests/xiva1fixture.h"
#include "varkel/runtime/calllog.h"

namespace {

class XiVA1ZoneTest : public qmtest::XiVA1Fixture {
protected:
    void SetUp() override {
        XiVA1Fixture::SetUp();
        // Something lasts 240 s, for the ends of play.
        Server([&] { return server.albums[1].tracks[1].seconds = 240; });
        ASSERT_TRUE(Load(1));
        ASSERT_NE(zone, nullptr);
        ASSERT_TRUE(Scanned());
    }
    // Played as the core plays its play list's track, and settled.
    bool Played(const std::string& trackId) {
        return Play(trackId) && Done() && Settled() && Server([&] { return server.zones[1].mode == "PLAY"; });
    }
    int Percent() {
        int percent = -1;
        zone->MP3Source().UseCurrentFile([&](CAudioFile* file) { percent = file ? file->PlayPercent() : -1; });
        return percent;
    }
    int CurrentDone() {
        int done = -1;
        zone->MP3Source().UseCurrentFile([&](CAudioFile* file) { done = file ? file->Done() : -1; });
        return done;
    }
    std::string Title() { return NarrowText(zone->MP3Source().CurrentTrackTitle()); }
};

TEST_F(XiVA1ZoneTest, PlayerCommandsBecomeRequestsToTheZone) {
    struct Case {
        int command;
        std::vector<std::string> zoneRequests;
        const char* trace;
        int mode;
    };
    const Case cases[] = {
        {2001, {"$PAUSE$"}, "Command PLAYER_PAUSE", 1004},
        {2002, {"$PLAY$"}, "Command PLAYER_RESUME", 1002},
        {2000, {"$STOP$", "$STATUS$<UPDATE><EVERY>00<TRACK>ON<MODE>ON"}, "Command PLAYER_STOP", 1001},
        {2004, {}, "Command PLAYER_ENDSTREAM", 1001},
    };
    for (const Case& c : cases) {
        const std::size_t before = NRequests();
        EXPECT_EQ(zone->PlayerCommand(c.command), 1);
        ASSERT_TRUE(Settled());
        EXPECT_EQ(ZoneRequests(before), c.zoneRequests) << c.command;
        EXPECT_TRUE(Traced(c.trace)) << c.command;
        EXPECT_EQ(zone->PlayerMode(), c.mode) << c.command;
    }
    EXPECT_EQ(zone->PlayerCommand(2006), 1);
    ASSERT_TRUE(PassUntil([&] { return !Server([&] { return server.powered; }) && link->IsPoweredOn() == 0; }));
    EXPECT_EQ(Count("$SYSTEM$<POWER><MODE>STANDBY"), 1);
    EXPECT_EQ(zone->PlayerCommand(2005), 1);
    ASSERT_TRUE(PassUntil([&] { return link->IsPoweredOn() == 1; }));
    EXPECT_EQ(Count("$SYSTEM$<POWER><MODE>RUN"), 1);
    EXPECT_EQ(zone->PlayerCommand(1999), 1);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(imergeS2000"));
}

TEST_F(XiVA1ZoneTest, APlayListTrackIsSelectedByItsAlbumThenItselfAndPlayed) {
    std::size_t before = NRequests();
    ASSERT_TRUE(Played("T33"));
    const std::vector<std::string> first = {"$STOP$",
                                            "$SELECT$<SOURCE>TRACKDB<INFO><MEDIA><ID>M21",
                                            "$SELECT$<SOURCE>TRACKDB<INFO><TRACK><ID>T33",
                                            "$PLAY$<FLAG><RANDOM>OFF<REPEAT>OFF",
                                            "$PLAY$",
                                            "$STATUS$<UPDATE><EVERY>3<TRACK>ON<MODE>ON",
                                            "$STATUS$<UPDATE><PLAY><FLAG>ON"};
    EXPECT_EQ(ZoneRequests(before), first);
    EXPECT_EQ(Server([&] { return server.zones[1].track; }), "T33");
    EXPECT_EQ(zone->SelectedTrack(), "T33");
    EXPECT_EQ(zone->PlayerMode(), 1002);
    EXPECT_EQ(Title(), "Something");
    EXPECT_TRUE(Traced(" mediaID: M21, track num 2"));
    EXPECT_TRUE(Traced(". ACK SELECT mediaID M21, track 1"));

    // The flags are off now; the stop the selection sends is reported and not taken.
    before = NRequests();
    ASSERT_TRUE(Played("T30"));
    EXPECT_EQ(ZoneRequests(before), (std::vector<std::string>{"$STOP$", "$SELECT$<SOURCE>TRACKDB<INFO><MEDIA><ID>M20",
                                                              "$SELECT$<SOURCE>TRACKDB<INFO><TRACK><ID>T30", "$PLAY$"}));
    EXPECT_TRUE(Traced(". Ignore UPDATE Msg"));
    EXPECT_EQ(Server([&] { return server.zones[1].track; }), "T30");
}

TEST_F(XiVA1ZoneTest, AServerThatIsOffIsPoweredOnFirstOrTheSelectionIsAbandoned) {
    Server([&] { return server.SetPower(false), 0; });
    ASSERT_TRUE(PassUntil([&] { return link->IsPoweredOn() == 0; }));
    ASSERT_TRUE(Play("T33"));
    ASSERT_TRUE(Done(50));
    EXPECT_EQ(Count("$SYSTEM$<POWER><MODE>RUN"), 1);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Server([&] { return server.zones[1].track; }), "T33");

    // Standby again, and the server hears the power-on but never says so: 20 s, then given up.
    Server([&] { return server.SetPower(false), 0; });
    ASSERT_TRUE(PassUntil([&] { return link->IsPoweredOn() == 0; }));
    wire.SetAnswering(false);
    const std::size_t before = NRequests();
    ASSERT_TRUE(Play("T30"));
    ASSERT_TRUE(Done(50));
    EXPECT_TRUE(Traced(". Timed out waiting for PowerOn"));
    EXPECT_EQ(ZoneRequests(before), std::vector<std::string>{});
}

TEST_F(XiVA1ZoneTest, AMediaSelectionAcknowledgedLateSkipsTheTrackAndMarksItDone) {
    Server([&] { return server.Hold("$SELECT$<SOURCE>TRACKDB<INFO><MEDIA>"), 0; });
    const std::size_t before = NRequests();
    ASSERT_TRUE(Play("T33"));
    ASSERT_TRUE(Done(50));
    EXPECT_TRUE(Traced(". WAIT "));
    EXPECT_TRUE(Traced(" timed out"));
    EXPECT_TRUE(Traced(". Failed to select track: "));
    EXPECT_EQ(ZoneRequests(before), (std::vector<std::string>{"$STOP$", "$SELECT$<SOURCE>TRACKDB<INFO><MEDIA><ID>M21"}));
    // The core moved on from the track the server did not take: the play list had no more.
    EXPECT_EQ(zone->MP3Source().CurrentTrack(), -1);
    Server([&] { return server.Release(), 0; });
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Count("$PLAY$"), 0);
}

TEST_F(XiVA1ZoneTest, ALongMediaIdIsSentWhole) {
    const std::string media(120, 'M');
    QMT_TRACK record;
    record.nType = 16;
    record.name = CQMString("Long");
    record.path = CQMString("T77");
    record.tag = CQMString(media.c_str());
    CAudioServer::Instance()->Database().AddTrackCopy(CQMString("Abba"), CQMString("Long"), record.tag, record);
    ASSERT_TRUE(Play("T77"));
    ASSERT_TRUE(Done(50));
    EXPECT_EQ(Count("$SELECT$<SOURCE>TRACKDB<INFO><MEDIA><ID>" + media), 1);
    // The server knows no such album: the track is not confirmed and counts as done.
    EXPECT_TRUE(Traced(". Failed to select track: "));
}

TEST_F(XiVA1ZoneTest, ReportsMoveThePositionAndEndTheTrack) {
    ASSERT_TRUE(Played("T33"));
    ASSERT_TRUE(wire.Send(Report("<MODE>PLAY<ID>T33<POS>0000:02:00")));
    ASSERT_TRUE(PassUntil([&] { return Percent() == 50; }));
    // Another zone's report changes nothing.
    ASSERT_TRUE(wire.Send(Report("<MODE>PLAY<ID>T33<POS>0001:03:59", 2)));
    Passes();
    EXPECT_EQ(Percent(), 50);

    // A pause and a resume at the server follow into the play list, without a command back.
    ASSERT_TRUE(wire.Send(Report("<MODE>PAUSE<ID>T33<POS>0000:02:00")));
    ASSERT_TRUE(PassUntil([&] { return zone->MP3Source().IsPaused() != 0; }));
    EXPECT_TRUE(Traced("Ignore Command PLAYER_PAUSEP"));
    ASSERT_TRUE(wire.Send(Report("<MODE>PLAY<ID>T33<POS>0000:02:00")));
    ASSERT_TRUE(PassUntil([&] { return zone->MP3Source().IsPlaying() != 0; }));
    EXPECT_TRUE(Traced(". Resume m_pMP3Source"));
    EXPECT_TRUE(Traced("Ignore Command PLAYER_RESUME"));

    // Stopped 4 s before its end (the last play report's position): the play list stops, and
    // the stop is not sent back.
    const int stops = Count("$STOP$");
    ASSERT_TRUE(wire.Send(Report("<MODE>PLAY<ID>T33<POS>0000:03:56") + Report("<MODE>STOP<ID>T33<POS>0000:03:56")));
    ASSERT_TRUE(PassUntil([&] { return zone->MP3Source().State() == CMP3Source::kStopped; }));
    EXPECT_TRUE(Traced(". Stop m_pMP3Source"));
    EXPECT_TRUE(Traced("Ignore Command PLAYER_STOP"));
    Passes();
    EXPECT_EQ(Count("$STOP$"), stops);

    // 3 s before: it played out.
    ASSERT_TRUE(Played("T33"));
    ASSERT_TRUE(wire.Send(Report("<MODE>PLAY<ID>T33<POS>0000:03:57") + Report("<MODE>STOP<ID>T33<POS>0000:03:57")));
    ASSERT_TRUE(PassUntil([&] { return Traced(". --- TRACK DONE ---, zone 1"); }));
    EXPECT_EQ(zone->SelectedTrack(), "");

    // "<DONE>" ends it wherever it is.
    ASSERT_TRUE(Played("T30"));
    ASSERT_TRUE(wire.Send(Report("<MODE>PLAY<ID>T30<POS>0000:00:10<DONE>")));
    ASSERT_TRUE(PassUntil([&] { return Traced(". *** TRACK DONE ***, zone 1"); }));
    EXPECT_EQ(zone->SelectedTrack(), "");
}

TEST_F(XiVA1ZoneTest, ATrackStartedAtTheServerBecomesThePlayListsCurrentOne) {
    Server([&] { return server.PlayOnItsOwn(1, "T34"), 0; });
    ASSERT_TRUE(PassUntil([&] { return Title() == "Yellow"; }));
    EXPECT_EQ(zone->MP3Source().NItems(), 1);
    EXPECT_EQ(zone->MP3Source().IsPlaying(), 1);
    EXPECT_EQ(zone->SelectedTrack(), "T34");
    EXPECT_TRUE(Traced(".. Track:  Yellow"));
    EXPECT_TRUE(Traced(".. exit SelectUserTrack .."));
    // Nothing was selected back at the server.
    EXPECT_EQ(Count("$SELECT$"), 0);
    EXPECT_EQ(zone->SelectUserTrack("T99"), 0);
    EXPECT_EQ(zone->MP3Source().NItems(), 0);
}

TEST_F(XiVA1ZoneTest, TheRescanCommandScansTheShareAgain) {
    EXPECT_TRUE(CCallLog::Contains("CheckCommand(" + std::to_string(zone->ID()) + ", 1387"));
    EXPECT_EQ(zone->ExecuteCommand(1387), 1);
    EXPECT_TRUE(CCallLog::Contains("RefreshAudio(" + std::to_string(link->ShareID()) + ")"));
    ASSERT_TRUE(Scanned(2));
    EXPECT_EQ(zone->ExecuteCommand(1342), 0);
}

TEST(XiVA1TrackTest, PercentOfThePositionTheServerReported) {
    struct Case {
        int length, position, percent;
    };
    for (const Case& c : {Case{200, 100, 50}, Case{200, 199, 99}, Case{200, 260, 100}, Case{0, 10, 0}}) {
        QMT_TRACK record;
        record.nType = 16;
        record.nLength = c.length;
        CImergeTrack track(record);
        track.SetPosition(c.position);
        EXPECT_EQ(track.PlayPercent(), c.percent) << c.length << " " << c.position;
    }
}

}  // namespace
