// The whole road once: the core loads the plug-in from a house file with the F.Series link on the
// simulated server; the link finds the server by its roll call, a panel's artist list brings the
// server's artists, the albums of one follow, and an album's cover picture reaches the panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drivers/requestdrv/tests/requestfixture.h"
#include "varkel/audio/dbquerydata.h"
#include "varkel/runtime/narrowtext.h"

namespace {

class RequestEndToEndTest : public qmtest::RequestFixture {
protected:
    std::vector<std::string> Rows(const CDBQuery& list) {
        std::vector<std::string> rows;
        for (int row = 0; row < list.NData(); ++row) {
            EXPECT_EQ(list.SendRow(&panel, 310, row), 1);
            const auto records = Records(CDBQuery::kRowReply, panel);
            CQMMSG msg(reinterpret_cast<const QMT_HEADER*>(records.back().data()));
            for (int i = 0; i < 3; ++i) msg.X_GetInt();
            rows.push_back(NarrowText(msg.GetString()));
        }
        return rows;
    }
    std::shared_ptr<CReQuestDBProc> Browse(int type, int p1) {
        const std::size_t before = Records(CDBQuery::kListReply, panel).size();
        EXPECT_EQ(link->ServeSortRequest(type, p1, 0, 0, &panel, kSink, 0), 1);
        if (!PassUntil([&] { return Records(CDBQuery::kListReply, panel).size() > before; })) return nullptr;
        return link->FindProcedure(type, p1, 0);
    }
};

TEST_F(RequestEndToEndTest, FindBrowseAndSeeTheCover) {
    FillLibrary();
    library.pictures[502] = "\xFF\xD8 the cover of Voulez-Vous \xFF\xD9";
    ASSERT_TRUE(Load({0xF1}));
    ASSERT_TRUE(Started());
    EXPECT_EQ(link->ServerName(), "Den_Server");

    auto artists = Browse(1, 0);
    ASSERT_NE(artists, nullptr);
    EXPECT_EQ(Rows(*artists), (std::vector<std::string>{"Abba", "Bj\xF6rk"}));
    auto albums = Browse(4, 0);
    ASSERT_NE(albums, nullptr);
    EXPECT_EQ(Texts(*albums), (std::vector<std::string>{"Arrival", "Voulez-Vous"}));

    auto record = albums->Data(1);
    ASSERT_NE(record, nullptr);
    const std::string file = link->FileName(1, record.get());
    link->GetAlbumArt("Voulez.jpg", 1, record.get(), std::make_unique<CCoverClient>(&panel, 320, 4070));
    ASSERT_TRUE(PassUntil([&] { return !Records(4070, panel).empty(); }));
    EXPECT_EQ(file, "ID_502");
    const auto covers = Records(4070, panel);
    ASSERT_EQ(covers.size(), 1u);
    CQMMSG msg(reinterpret_cast<const QMT_HEADER*>(covers[0].data()));
    for (int i = 0; i < 3; ++i) msg.X_GetInt();
    msg.GetString();
    const int n = msg.X_GetInt();
    std::string bytes(static_cast<std::size_t>(n), '\0');
    msg.GetData(bytes.data(), n);
    EXPECT_EQ(bytes, library.pictures[502]);
}

}  // namespace
