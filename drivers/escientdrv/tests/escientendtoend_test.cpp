// The whole road once: the core loads the plug-in from a house file with an E-120 on the
// simulated server; a panel browses the artists and plays an album; the server plays it and
// reports it, which becomes the now-playing list and state; the album's picture, asked for as the
// core asks, comes into the cover-picture folder. Then a house with a DVDM-100 beside it: the
// movie scan fills the genres and a disc is played; the core's radio service for the E-120 lists
// its stations and starts one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "drivers/escientdrv/escientradio.h"
#include "drivers/escientdrv/tests/moviefixture.h"
#include "varkel/panels/discservice.h"
#include "varkel/system/system.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"

namespace {

using qmtest::FireballServer;

class EscientEndToEndTest : public qmtest::FireballFixture {};

TEST_F(EscientEndToEndTest, BrowsePlayHearAndSeeTheAlbum) {
    ASSERT_TRUE(Ready());
    auto artists = Browse(1, 0, 0);
    ASSERT_NE(artists, nullptr);
    std::vector<std::string> rows;
    for (int row = 0; row < artists->NData(); ++row) {
        ASSERT_EQ(artists->SendRow(&panel, 310, row), 1);
        const std::vector<std::uint8_t> reply = Replies(CDBQuery::kRowReply).back();
        CQMMSG msg(reinterpret_cast<const QMT_HEADER*>(reply.data()));
        for (int i = 0; i < 3; ++i) msg.X_GetInt();
        CQMString text = msg.GetString();
        text.ConvertTochar();
        rows.push_back(static_cast<const char*>(text));
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"Abba", "Beatles"}));

    ASSERT_NE(Browse(4, 1, 0), nullptr);
    ASSERT_TRUE(music->HandleAddSortItem(4, 1, 0, 0, 1));
    ASSERT_TRUE(PassUntil([&] { return !Sent(20, 5).empty(); }));
    EXPECT_EQ(Sent(20, 5).back().fields, (std::vector<std::string>{"01", "0001", "0003", "0001"}));

    const std::string status = FireballServer::PlayStatus(1, 1, "Beatles", "Abbey Road", "Come Together", 5);
    const bool listed = PushUntil(status, [&] { return music->NowPlaying().NItems() == 3 && music->NowPlaying().ActiveIndex() == 0; });
    ASSERT_TRUE(listed);
    EXPECT_EQ(music->NowPlaying().Item(0)->title, "Come Together");
    EXPECT_EQ(music->NowPlaying().State(), CDBPlaylist::kPlaying);
    EXPECT_TRUE(PassUntil([&] { return CCallLog::Contains("PlaylistChanged(" + std::to_string(music->ID()) + ")"); }));
    ASSERT_TRUE(CCallLog::Contains("NotifyNeedArtwork(" + std::to_string(music->ID()) + ", Beatles, Abbey Road, -1, -1, 3)"));

    ASSERT_TRUE(music->HandleGetAlbumArt("C:\\CDART\\Fireball", "Beatles", "Abbey Road", 0, 3));
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains("RegisterSearchUpdate(0, 3, Beatles, Abbey Road"); }));
    EXPECT_EQ(std::filesystem::file_size(Mapped("C:\\CDART\\Fireball\\IMAGE.JPG")), FireballServer::PictureBytes(1, 3).size());
}

class EscientMovieEndToEndTest : public qmtest::MovieFixture {};

TEST_F(EscientMovieEndToEndTest, ScanPlayADiscAndStartAStation) {
    ASSERT_TRUE(Scanned());
    EXPECT_EQ(Genres(), (std::vector<std::string>{"Action", "Comedy", "Kids"}));
    // A panel plays the second genre's first disc and asks for its cover through the core's disc
    // service, which names a film by its genre and its place in that genre.
    CDiscService discs;
    CQMMSG select(5, 4694);
    for (std::int32_t value : {movie->ID(), 1849, 0x00010000}) select.PutInt(value);
    discs.Handle(&panel, select);
    CQMMSG cover(5, 4117);
    for (std::int32_t value : {420, 200, 300, movie->ID(), 0, 1}) cover.PutInt(value);
    discs.Handle(&panel, cover);
    discs.Drain();
    ASSERT_TRUE(PassUntil([&] { return !MovieSent(20, 5).empty(); }));
    EXPECT_EQ(MovieSent(20, 5).back().fields, (std::vector<std::string>{"05", "0002", "0001", "0001"}));
    ASSERT_TRUE(PassUntil([&] { return !Replies(11000).empty(); }));
    const std::vector<std::uint8_t> pictureBytes = Replies(11000).front();
    CQMMSG picture(reinterpret_cast<const QMT_HEADER*>(pictureBytes.data()));
    EXPECT_GT(picture.X_GetInt(), 0) << "the cover came empty";
    discs.Stopped();
    ASSERT_TRUE(movieWire.Send(FireballServer::MovieStatus(1, "Airplane")));
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains("BroadcastStatus(" + std::to_string(movie->ID()) + ", 0, 1002)"); }));
    EXPECT_EQ(movie->CurrentDisc(), "Airplane");

    ASSERT_TRUE(Ready());
    std::unique_ptr<CAudioService> service(system->CreateAudioService(CEscientRadio::kServiceId, music));
    auto* radio = dynamic_cast<CEscientRadio*>(service.get());
    ASSERT_NE(radio, nullptr);
    ASSERT_TRUE(radio->HandleBrowse(0, 1, &panel, 77, 0, CQMString("")));
    ASSERT_TRUE(PassUntil([&] { return Replies(CEscientRadio::kBrowseReply).size() == 2; }));
    const std::vector<std::uint8_t> reply = Replies(CEscientRadio::kBrowseReply).back();
    CQMMSG stations(reinterpret_cast<const QMT_HEADER*>(reply.data()));
    for (int i = 0; i < 3; ++i) stations.X_GetInt();
    EXPECT_EQ(NarrowText(stations.GetString()), "Main");
    EXPECT_EQ(stations.X_GetInt(), 1);
    EXPECT_EQ(NarrowText(stations.GetString()), "Jazz");
    EXPECT_EQ(stations.X_GetInt(), 1);
    EXPECT_EQ(stations.X_GetInt(), 1);
    EXPECT_EQ(stations.X_GetInt(), 2);
    EXPECT_EQ(NarrowText(stations.GetString()), "Jazz FM");
    ASSERT_TRUE(radio->HandleBrowse(1, 1, &panel, 77, 2, CQMString("")));
    ASSERT_TRUE(PassUntil([&] { return !Sent(20, 5).empty(); }));
    EXPECT_EQ(Sent(20, 5).back().fields, (std::vector<std::string>{"03", "0001", "0001", "0000"}));
}

}  // namespace
