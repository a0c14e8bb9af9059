// The VideoReQuest's whole road once: the core loads the plug-in from a house file with a
// VideoReQuest on the simulated server; the scan reads the server's films; a panel lists the
// genres and a genre's films through the core's disc service, asks for covers (a film with a
// picture and one without both come back as pictures) and plays a film; the server's screen ends
// on that film playing, and its state report becomes the player's status the panel is told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/requestdrv/tests/videorequestfixture.h"
#include "varkel/panels/discservice.h"
#include "varkel/runtime/photopicture.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::VideoRequestControlPort;

std::string Jpeg(std::uint8_t red) {
    const std::vector<std::uint8_t> bytes = EncodeJpeg(CRgbImage{16, 16, std::vector<std::uint8_t>(16 * 16 * 3, red)});
    return std::string(bytes.begin(), bytes.end());
}

class VideoRequestEndToEndTest : public qmtest::VideoRequestFixture {
protected:
    std::vector<std::vector<std::uint8_t>> Replies(std::int16_t id) {
        std::vector<std::vector<std::uint8_t>> found;
        for (const auto& bytes : panel.Received())
            if (reinterpret_cast<const QMT_HEADER*>(bytes.data())->nMessageID == id) found.push_back(bytes);
        return found;
    }
    // The panel's request to the disc service, answered on its worker.
    void Ask(std::int16_t id, std::initializer_list<std::int32_t> values) {
        CQMMSG request(5, id);
        for (std::int32_t value : values) request.PutInt(value);
        discs.Handle(&panel, request);
        discs.Drain();
    }
    void TearDown() override {
        discs.Stopped();
        VideoRequestFixture::TearDown();
    }

    CDiscService discs;
};

TEST_F(VideoRequestEndToEndTest, APanelListsAGenrePlaysAFilmAndSeesItsState) {
    films.Set({{7, "Heat", "Action", Jpeg(200)}, {512, "Arrival", "Science Fiction", Jpeg(90)}, {9, "Ronin", "Action", ""}});
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Ready());
    const int unit = movie->ID();

    Ask(4700, {unit});
    const auto genreReplies = Replies(4701);
    ASSERT_EQ(genreReplies.size(), 1u);
    CQMMSG genres(reinterpret_cast<const QMT_HEADER*>(genreReplies[0].data()));
    EXPECT_EQ(genres.X_GetInt(), unit);
    EXPECT_EQ(genres.X_GetInt(), 2);
    EXPECT_EQ(NarrowText(genres.GetString()), "Action");
    EXPECT_EQ(NarrowText(genres.GetString()), "Science Fiction");

    Ask(4690, {unit, 0});
    const auto titleReplies = Replies(4691);
    ASSERT_EQ(titleReplies.size(), 1u);
    CQMMSG titles(reinterpret_cast<const QMT_HEADER*>(titleReplies[0].data()));
    EXPECT_EQ(titles.X_GetInt(), unit);
    ASSERT_EQ(titles.X_GetInt(), 2);
    EXPECT_EQ(titles.X_GetInt(), 0);
    titles.X_GetInt();
    EXPECT_EQ(NarrowText(titles.GetString()), "Heat");
    EXPECT_EQ(titles.X_GetInt(), 1);
    titles.X_GetInt();
    EXPECT_EQ(NarrowText(titles.GetString()), "Ronin");

    // Both films of the genre come as pictures: Heat's cover, and a black one for Ronin, which
    // has none, for the page to write its name on.
    for (std::int32_t title : {0, 1}) Ask(4117, {420 + title, 120, 160, unit, title, 0});
    ASSERT_TRUE(PassUntil([&] { return Replies(11000).size() == 2; }));
    for (const auto& reply : Replies(11000)) {
        CQMMSG picture(reinterpret_cast<const QMT_HEADER*>(reply.data()));
        EXPECT_GT(picture.X_GetInt(), 0) << "a cover came empty";
    }

    // Ronin, the third and last film of the server's list, which shows it on its sixth line.
    Mark();
    Ask(4694, {unit, 1849, 1});
    ASSERT_TRUE(Walk(12));
    EXPECT_EQ(Keys(Since()), (std::vector<int>{0x105, 0x19, 0x19, 0x0D, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0B, 0x15}));
    {
        auto lock = wire.Lock();
        EXPECT_EQ(control.playing, "Ronin");
    }
    ASSERT_TRUE(PassUntil([&] { return movie->PlayStatus() == 1002; }));
    Ask(4692, {unit});
    ASSERT_TRUE(PassUntil([&] { return !Replies(4693).empty(); }));
    const auto stateReplies = Replies(4693);
    CQMMSG state(reinterpret_cast<const QMT_HEADER*>(stateReplies.back().data()));
    EXPECT_EQ(state.X_GetInt(), unit);
    EXPECT_EQ(state.X_GetInt(), 1002);
    EXPECT_EQ(state.X_GetInt(), 2);
    EXPECT_EQ(state.X_GetInt(), 1);
    EXPECT_EQ(state.X_GetInt(), -1);
}

}  // namespace
