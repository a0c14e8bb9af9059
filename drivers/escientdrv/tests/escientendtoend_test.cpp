// The whole road once: the core loads the plug-in from a house file with an E-120 on the
// simulated server; a panel browses the artists and plays an album; the server plays it and
// reports it, which becomes the now-playing list and state; the album's picture, asked for as the
// core asks, comes into the cover-picture folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "drivers/escientdrv/tests/fireballfixture.h"
#include "varkel/runtime/calllog.h"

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

}  // namespace
