// The whole road once: the core loads the plug-in from a house file with the Axonix link on the
// simulated MediaDeck server; the link learns the decks, its share is made and scanned, and the
// server's music (with its lengths) is in the house's library and its films in the share's
// genres with their covers. With the decks' components, the play list plays a track on deck 3
// for its length, and a film a panel plays stops the music and plays on the deck.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/axonixdrv/tests/axonixdeckfixture.h"
#include "drivers/axonixdrv/tests/axonixfixture.h"
#include "platform/rootfolder.h"
#include "tests/support/mp3tone.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/disc.h"
#include "varkel/audio/discgenre.h"
#include "varkel/panels/discservice.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"

namespace {

class AxonixEndToEndTest : public qmtest::AxonixFixture {};

TEST_F(AxonixEndToEndTest, DecksMusicAndFilms) {
    root.WriteFile(std::string(kMusic) + "/Miles/Kind of Blue/So What.mp3", qmtest::Tone(2));
    server.players = {{"P1", "Living Room.1"}};
    server.artists = {{"Miles Davis", {{"Kind of Blue", {{"M:\\Media\\Music\\Miles\\Kind of Blue\\So What.mp3", "501", "So What"}}}}}};
    server.genres = {"Drama"};
    server.films = {{"12", "Heat", "Drama", "http://127.0.0.50/covers/12.jpg"}};
    server.pictures = {{"/covers/12.jpg", "\xFF\xD8 heat \xFF\xD9"}};
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Scanned());
    Advance(CAxonixInterface::kDiscoveryMs + 1);
    ASSERT_TRUE(PassUntil([&] { return link->NDecks() == 1; }));
    EXPECT_EQ(link->DeckPlayerId(1), "P1");

    const CAudioDatabase& library = CAudioServer::Instance()->Database();
    EXPECT_EQ(Names(library, false), (std::vector<std::string>{"Miles Davis"}));
    EXPECT_EQ(Names(library, true), (std::vector<std::string>{"Kind of Blue"}));
    QMT_TRACK track;
    ASSERT_TRUE(library.Track(0, &track));
    EXPECT_EQ(NarrowText(track.name), "So What");
    EXPECT_EQ(NarrowText(track.tag), "501");
    EXPECT_EQ(track.nLength, 2);
    EXPECT_EQ(track.nType, CAudioShareAxonix::kTrackType);

    CAudioShareAxonix& share = *Share();
    ASSERT_EQ(share.NGenres(), 2);
    for (int i = 0; i < 2; ++i) {
        const CDisc* film = share.Genre(i)->DiscByName(CQMString("Heat"));
        ASSERT_NE(film, nullptr) << i;
        EXPECT_EQ(root.ReadFile(platform::MapPath(film->CoverArtPath(share.ID())).lexically_relative(root.Path()).string()),
                  "\xFF\xD8 heat \xFF\xD9");
    }
}

class AxonixDecksEndToEndTest : public qmtest::AxonixDeckFixture {};

TEST_F(AxonixDecksEndToEndTest, ATrackPlaysForItsLengthAndAFilmFromAPanelStopsIt) {
    PlayList(3);
    ASSERT_TRUE(KeysAre(3, {"KEY_HOME_PAGE"}));
    ASSERT_TRUE(PassUntil([&] { return server.PlayRequests().size() == 1 && link->DeckMode(3) == CAxonixInterface::kModeAudio; }));
    EXPECT_EQ(server.PlayRequests()[0], Play("pm=127.0.0.3&deck=G2&db=DB_AUDIO&id=501"));
    Passes(5);
    // The first track's 4 s: the list moves on to the second.
    Advance(4100);
    ASSERT_TRUE(PassUntil([&] { return server.PlayRequests().size() == 2; }));
    EXPECT_EQ(Music(3).MP3Source().CurrentTrack(), 1);

    // The panel plays the second genre's first film ("Solo", id -7).
    CServerClient panel{7};
    CServerHost::AddClient(&panel);
    CDiscService service;
    CQMMSG select(5, 4694);
    for (std::int32_t value : {Movies(3).ID(), 1849, 0x20000}) select.PutInt(value);
    service.Handle(&panel, select);
    service.Drain();
    ASSERT_TRUE(PassUntil([&] { return server.PlayRequests().size() == 3; }));
    EXPECT_EQ(server.PlayRequests()[2], Play("pm=127.0.0.3&deck=G2&db=DB_VIDEO&id=-7"));
    EXPECT_TRUE(Traced(". Stop m_pMP3Source"));
    EXPECT_EQ(Music(3).MP3Source().State(), CMP3Source::kStopped);
    ASSERT_TRUE(PassUntil([&] { return link->DeckMode(3) == CAxonixInterface::kModeVideo; }));
    service.Stopped();
    CServerHost::RemoveClient(&panel);
}

}  // namespace
