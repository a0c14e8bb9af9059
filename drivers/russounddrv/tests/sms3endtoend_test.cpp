// The whole road once: the core loads the plug-in from a house file with the SMS3 link on the
// simulated server and a stream; a panel browses the artists, plays one, the server reports the
// song playing, and a playlist made on the panel appears on the server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/russounddrv/tests/sms3fixture.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::SMS3Server;

class SMS3EndToEndTest : public qmtest::SMS3Fixture {};

TEST_F(SMS3EndToEndTest, BrowsePlayHearAndMakeAPlaylist) {
    ASSERT_TRUE(Started());
    auto artists = Browse(1, 0, 0);
    ASSERT_NE(artists, nullptr);
    std::vector<std::string> rows;
    for (int row = 0; row < artists->NData(); ++row) {
        ASSERT_EQ(artists->SendRow(&panel, 310, row), 1);
        const qmtest::ClientRecord record = Records(CDBQuery::kRowReply).back();
        CQMMSG msg(reinterpret_cast<const QMT_HEADER*>(record.bytes.data()));
        for (int i = 0; i < 3; ++i) msg.X_GetInt();
        CQMString text = msg.GetString();
        text.ConvertTochar();
        rows.push_back(static_cast<const char*>(text));
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"Abba", "Beatles", "Coldplay"}));

    stream->HandleAddSortItem(1, 0, 0, 1, 0);
    ASSERT_TRUE(PassUntil([&] { return !Sent("Playselection").empty(); }));
    EXPECT_EQ(SMS3Server::ValueOf(Sent("Playselection").back(), "Type"), "Artist");
    EXPECT_EQ(SMS3Server::ValueOf(Sent("Playselection").back(), "idselection"), "A2");

    ASSERT_TRUE(wire.Send(Server([&] { return server.Playing(1, "S3", "Playing", "P9", "/c/abbey.jpg"); })));
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains("StateChanged(" + std::to_string(stream->ID()) + ")"); }));
    EXPECT_EQ(stream->Queue().Item(0)->title, "Come Together");
    EXPECT_EQ(stream->Queue().State(), CDBPlaylist::kPlaying);

    int position = -1;
    stream->HandleCreatePlaylist("Road Trip", &position);
    EXPECT_EQ(position, 4);  // after the four listed
    EXPECT_TRUE(PassUntil([&] { return Server([&] { return server.PlaylistNamed("Road Trip") != nullptr; }); }));
}

// Texts of the server are UTF-8; the panels get the system's 8-bit text.
TEST_F(SMS3EndToEndTest, ServerTextsArriveAsTheSystemsText) {
    Server([&] { return server.songs[0].artist = "Bj\xC3\xB6rk", 0; });
    ASSERT_TRUE(Started());
    auto artists = Browse(1, 0, 0);
    ASSERT_NE(artists, nullptr);
    EXPECT_EQ(artists->Data(0)->Text(), "Bj\xF6rk");
}

}  // namespace
