// The decks' movie components on the simulated server: the keys of each command and deck type
// with their play states, a film played after the deck's music stopped, the deck's modes, and
// the genre and film lists the panels read.
#include <gtest/gtest.h>

#include "common/qmmsg.h"
#include "drivers/axonixdrv/tests/axonixdeckfixture.h"
#include "varkel/audio/disc.h"
#include "varkel/audio/pictureserver.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/runtime/calllog.h"

namespace {

class AxonixDVDTest : public qmtest::AxonixDeckFixture {};

TEST_F(AxonixDVDTest, CommandsSendTheirKeysAndChangeThePlayState) {
    struct Case {
        int deck;
        int command;
        int stateBefore;
        const char* key;
        int stateAfter;
    };
    const Case cases[] = {
        {3, 1858, 1002, "KEY_EPG", 1004},       {3, 1858, 1004, "KEY_EPG", 1002},
        {3, 1852, 1004, "KEY_EPG", 1002},       {3, 1852, 1001, "KEY_PLAYPAUSE", 1002},
        {1, 1852, 1002, "KEY_PLAYPAUSE", 1004}, {1, 1858, 1001, "KEY_PLAYPAUSE", 1002},
        {3, 1853, 1002, "KEY_ESCAPE", 1001},    {1, 1876, 1002, "KEY_2_RC", 1002},
        {3, 1899, 1002, "KEY_ENTER", 1002},     {3, 1922, 1002, "KEY_BACKSPACE", 1002},
    };
    // The state a component starts with toggles to stopped.
    ASSERT_EQ(Movies(1).PlayState(), 1000);
    ASSERT_EQ(Movies(1).ExecuteCommand(1858, 0), 1);
    EXPECT_EQ(Movies(1).PlayState(), 1001);
    ASSERT_TRUE(KeysAre(1, {"KEY_PLAYPAUSE"}));
    for (const Case& c : cases) {
        CAxonixDVD& movies = Movies(c.deck);
        // From stopped, each 1858 toggles on: playing, then paused.
        movies.MarkStopped();
        const int toggles = c.stateBefore == 1001 ? 0 : c.stateBefore == 1002 ? 1 : 2;
        const std::size_t before = server.Keys(c.deck).size() + static_cast<std::size_t>(toggles);
        for (int i = 0; i < toggles; ++i) ASSERT_EQ(movies.ExecuteCommand(1858, 0), 1);
        ASSERT_EQ(movies.PlayState(), c.stateBefore) << c.command;
        ASSERT_TRUE(PassUntil([&] { return server.Keys(c.deck).size() == before; })) << c.command;
        EXPECT_EQ(movies.ExecuteCommand(c.command, 0), 1) << c.command;
        EXPECT_EQ(movies.PlayState(), c.stateAfter) << c.command;
        ASSERT_TRUE(PassUntil([&] { return server.Keys(c.deck).size() > before; })) << c.command;
        EXPECT_EQ(server.Keys(c.deck).back(), c.key) << c.command;
    }
    // Every other key, the same on both deck types.
    const std::pair<int, const char*> keys[] = {
        {1854, "KEY_NEXT_TRACK"}, {1855, "KEY_PREVIOUS_TRACK"}, {1856, "KEY_FAST_FORWARD"}, {1857, "KEY_FAST_REWIND"},
        {1862, "KEY_HOME_PAGE"},  {1864, "KEY_UP"},             {1865, "KEY_DOWN"},         {1866, "KEY_LEFT"},
        {1867, "KEY_RIGHT"},      {1868, "KEY_ENTER"},          {1874, "KEY_0_RC"},         {1883, "KEY_9_RC"},
        {1884, "KEY_PLUS_10"},    {1892, "KEY_ZOOM"},           {1914, "KEY_SETUP"},        {1916, "KEY_MUSIC"},
        {1918, "KEY_MOVIE"}};
    for (const auto& [command, key] : keys) {
        const std::size_t before = server.Keys(1).size();
        EXPECT_EQ(Movies(1).ExecuteCommand(command, 0), 1) << command;
        ASSERT_TRUE(PassUntil([&] { return server.Keys(1).size() > before; })) << command;
        EXPECT_EQ(server.Keys(1).back(), key) << command;
    }
    EXPECT_EQ(Movies(3).CommandValid(1899), 0);
    EXPECT_EQ(Movies(3).CommandValid(1868), 1);
    EXPECT_EQ(Movies(3).ExecuteCommand(1900, 0), 0);
}

TEST_F(AxonixDVDTest, AFilmStopsTheMusicAndPlaysOnTheDeck) {
    PlayList(1);
    ASSERT_TRUE(PassUntil([&] { return link->DeckMode(1) == CAxonixInterface::kModeAudio; }));
    // Genre 2 ("Comedy"), its first film.
    EXPECT_EQ(Movies(1).ExecuteCommand(1849, 0x20000), 1);
    EXPECT_TRUE(Traced(". Stop m_pMP3Source"));
    EXPECT_EQ(Movies(1).PlayState(), 1002);
    ASSERT_TRUE(KeysAre(1, {"KEY_HOME_PAGE", "KEY_HOME_PAGE", "KEY_DUMMY"}));
    ASSERT_TRUE(PassUntil([&] { return server.PlayRequests().size() == 2; }));
    // A MediaDeck 2 plays the film by its ordinary id; its negative one is for MediaDeck 3,4.
    EXPECT_EQ(server.PlayRequests()[1], Play("pm=P1&db=DB_VIDEO&id=0"));
    ASSERT_TRUE(PassUntil([&] { return link->DeckMode(1) == CAxonixInterface::kModeVideo; }));
    // The stop the play list then sends stays home.
    EXPECT_TRUE(Traced("Ignore Command PLAYER_STOP"));

    EXPECT_EQ(Movies(3).ExecuteCommand(1849, 0x20000), 1);
    ASSERT_TRUE(PassUntil([&] { return server.PlayRequests().size() == 3; }));
    EXPECT_EQ(server.PlayRequests()[2], Play("pm=127.0.0.3&deck=G2&db=DB_VIDEO&id=-7"));
    EXPECT_EQ(Movies(3).ExecuteCommand(1849, 0x50000), 0);
}

TEST_F(AxonixDVDTest, WhileTheDeckPlaysMusicOnlyTheHomePageIsSent) {
    link->SetDeckMode(3, CAxonixInterface::kModeAudio);
    EXPECT_EQ(Movies(3).ExecuteCommand(1854, 0), 1);
    EXPECT_EQ(Movies(3).ExecuteCommand(1862, 0), 1);
    ASSERT_TRUE(KeysAre(3, {"KEY_HOME_PAGE"}));
    // Delivered, the home page leaves the deck idle.
    ASSERT_TRUE(PassUntil([&] { return link->DeckMode(3) == CAxonixInterface::kModeIdle; }));
}

TEST_F(AxonixDVDTest, AFilmWithoutAnswerStopsAgain) {
    server.unanswered = {"DB_VIDEO"};
    EXPECT_EQ(Movies(3).ExecuteCommand(1849, 0x10000), 1);
    ASSERT_TRUE(PassUntil([&] { return Traced(". command failed, no response"); }));
    ASSERT_TRUE(PassUntil([&] { return Movies(3).PlayState() == 1001; }));
    EXPECT_EQ(link->DeckMode(3), CAxonixInterface::kModeIdle);
}

TEST_F(AxonixDVDTest, GenresFilmsAndStatusFromTheShare) {
    CAxonixDVD& movies = Movies(3);
    CQMMSG genres(0, 1);
    ASSERT_EQ(movies.LoadGenres(&genres), 1);
    genres.ResetRead();
    std::int32_t value = 0;
    CQMString name;
    ASSERT_TRUE(genres.GetInt(&value));
    EXPECT_EQ(value, movies.ID());
    ASSERT_TRUE(genres.GetInt(&value));
    EXPECT_EQ(value, 3);
    for (const char* expected : {"All Movies", "Drama", "Comedy"}) {
        ASSERT_TRUE(genres.GetString(name));
        EXPECT_EQ(NarrowText(name), expected);
    }

    CQMMSG films(0, 1);
    ASSERT_EQ(movies.LoadList(0, &films), 1);
    films.ResetRead();
    std::vector<std::string> names;
    std::int32_t count = 0, index = 0, number = 0;
    ASSERT_TRUE(films.GetInt(&value) && films.GetInt(&count));
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(films.GetInt(&index) && films.GetInt(&number) && films.GetString(name));
        EXPECT_EQ(index, i);
        names.push_back(NarrowText(name));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Heat", "Solo"}));

    CQMMSG beyond(0, 1);
    ASSERT_EQ(movies.LoadList(3, &beyond), 1);
    beyond.ResetRead();
    ASSERT_TRUE(beyond.GetInt(&value) && beyond.GetInt(&count));
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(beyond.GetInt(&value));

    ASSERT_EQ(movies.ExecuteCommand(1849, 0x10000), 1);
    CQMMSG status(0, 1);
    ASSERT_EQ(movies.GetStatus(&status), 1);
    status.ResetRead();
    std::vector<int> fields;
    while (status.GetInt(&value)) fields.push_back(value);
    EXPECT_EQ(fields, (std::vector<int>{movies.ID(), 1002, 3, 0, 0, -1}));
    EXPECT_EQ(NarrowText(movies.Disc(1, 0)->Name()), "Heat");
    EXPECT_EQ(movies.Disc(3, 0), nullptr);
}

// A rescan replaces the genres; the film a request holds stays until it is done with.
TEST_F(AxonixDVDTest, AFilmHeldOutlivesTheScanThatRemovedItsGenre) {
    std::shared_ptr<CDisc> held = Movies(3).Disc(1, 0);
    ASSERT_NE(held, nullptr);
    Share()->RemoveAllGenres();
    EXPECT_EQ(Movies(3).Disc(1, 0), nullptr);
    EXPECT_EQ(NarrowText(held->Name()), "Heat");
}

TEST_F(AxonixDVDTest, CoverPicturesAreFetchedOnTheThreadAndDeliveredOnTheIdlePass) {
    CAxonixDVD& movies = Movies(3);
    CServerClient panel{7};
    CServerHost::AddClient(&panel);
    // "Heat", whose cover the server has.
    EXPECT_EQ(movies.GetDVDArtwork(movies.Disc(0x10000), &panel, 5, CQMString(), 100, 100), 1);
    ASSERT_TRUE(PassUntil([&] { return !panel.Received().empty(); }));
    EXPECT_TRUE(Traced("Getting Artwork for: Heat"));
    EXPECT_TRUE(Traced(". Success"));
    CQMMSG picture(reinterpret_cast<const QMT_HEADER*>(panel.Received()[0].data()));
    EXPECT_EQ(picture.MessageID(), CPictureServer::kMsgPicture);
    EXPECT_EQ(picture.SenderID(), 5);

    // A film the share does not list has no cover path; a cover the server does not answer is
    // a failed download. The panel gets nothing for either.
    CDisc stranger;
    EXPECT_EQ(movies.GetDVDArtwork(&stranger, &panel, 5, CQMString(), 100, 100), 1);
    ASSERT_TRUE(PassUntil([&] { return Traced(". ERROR (1): Can't Get Cover Art"); }));
    server.unanswered = {"/covers/"};
    EXPECT_EQ(movies.GetDVDArtwork(movies.Disc(0x10000), &panel, 5, CQMString(), 100, 100), 1);
    ASSERT_TRUE(PassUntil([&] { return Traced(". ERROR (5): Can't Get Cover Art"); }));
    Passes(5);
    EXPECT_EQ(panel.Received().size(), 1u);
    CServerHost::RemoveClient(&panel);
}

}  // namespace

namespace {

// Without the deck in the link's list the player id is missing: nothing goes out, and the link is
// asked again only once 3000 ms have passed.
TEST_F(AxonixDVDTest, MissingAddressesAreAskedAgainAtMostEvery3000Ms) {
    link->ClearDecks();
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Movies(3).ExecuteCommand(1854, 0), 0);
    EXPECT_EQ(Music(1).PlayerCommand(2001), 0);
    EXPECT_TRUE(Asserted("axonixdvd", 144));
    EXPECT_TRUE(Asserted("axonixaudio", 293));
    EXPECT_EQ(TraceCount("Found IP,Mac"), 2);
    link->EnumMediaDecks();
    EXPECT_EQ(Movies(3).ExecuteCommand(1854, 0), 0);
    Advance(CAxonixDeckRequests::kResolveMs + 1);
    EXPECT_EQ(Movies(3).ExecuteCommand(1854, 0), 1);
    EXPECT_EQ(Music(1).PlayerCommand(2001), 1);
    EXPECT_EQ(TraceCount("Found IP,Mac"), 4);
    EXPECT_TRUE(Traced("Found IP,Mac: 127.0.0.50  not used"));
    EXPECT_TRUE(Traced("Found IP,Mac: 127.0.0.50  P1"));
    ASSERT_TRUE(KeysAre(3, {"KEY_NEXT_TRACK"}));
    ASSERT_TRUE(KeysAre(1, {"KEY_PLAYPAUSE"}));
}

// The play state reaches the panels on the idle pass after a key went out.
TEST_F(AxonixDVDTest, TheStatusIsBroadcastOnTheIdlePass) {
    CCallLog::Clear();
    EXPECT_EQ(Movies(3).ExecuteCommand(1858, 0), 1);
    EXPECT_FALSE(CCallLog::Contains("BroadcastStatus"));
    Passes(1);
    EXPECT_TRUE(CCallLog::Contains("BroadcastStatus"));
}

}  // namespace
