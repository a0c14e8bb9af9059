// The radio service bound to the E-120 on its simulated server: the root of radio groups, a
// group's stations loaded on the link and sent later, playing a station and its picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/escientdrv/escientradio.h"
#include "drivers/escientdrv/tests/fireballfixture.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::FireballServer;

// Calls the radio service's browse handler as a panel would and turns the replies the panel
// received into short strings to compare. Opening a group answers twice: an empty reply at once,
// then the station list when the link has loaded it, so tests run passes between the two. The base
// class holds a service without a component; the derived one adds a service bound to the loaded
// component, and its Browse() hides the base's, which in turn hides the library browse of the
// fixture.
class EscientRadioTest : public qmtest::FireballFixture {
protected:
    static constexpr std::int16_t kRadioSink = 520;

    int Browse(int group, int item, int action = 0) {
        return radio.HandleBrowse(group, item, &panel, kRadioSink, action, CQMString(""));
    }
    // The service's replies as text: "0" for an empty one, else the level, the group heading and
    // each entry's number, kind and name.
    std::vector<std::string> Answers() {
        // Rebuilt from everything the panel has received, so the list grows through a test; hence
        // the checks on size() and back().
        std::vector<std::string> answers;
        for (const auto& bytes : Replies(CEscientRadio::kBrowseReply)) {
            CQMMSG msg(reinterpret_cast<const QMT_HEADER*>(bytes.data()));
            std::string text = std::to_string(msg.X_GetInt());
            std::int32_t level = 0;
            // An empty reply ends after its first number, so this read fails and the text stays
            // "0".
            if (msg.GetInt(&level)) {
                // A number the tests do not compare; it is read so that the heading comes next.
                msg.X_GetInt();
                text += " " + std::to_string(level) + " " + Text(msg);
                // Level 2 alone carries the open group's number and name before the entries.
                if (level == 2) {
                    const int group = msg.X_GetInt();
                    text += " " + std::to_string(group) + " " + Text(msg);
                }
                const int count = msg.X_GetInt();
                for (int i = 0; i < count; ++i) {
                    // Separate declarators are evaluated in order, so the number is read before
                    // the kind. Reads combined in one + expression would have no fixed order.
                    const int number = msg.X_GetInt(), kind = msg.X_GetInt();
                    text += " | " + std::to_string(number) + " " + std::to_string(kind) + " " + Text(msg);
                }
            }
            answers.push_back(text);
        }
        return answers;
    }
    static std::string Text(CQMMSG& msg) {
        CQMString text = msg.GetString();
        text.ConvertTochar();
        return static_cast<const char*>(text);
    }

    CEscientRadio radio{nullptr};
};

class EscientRadioBoundTest : public EscientRadioTest {
protected:
    void SetUp() override {
        // The base SetUp() sets music, so the bound service can be made only after it.
        EscientRadioTest::SetUp();
        bound = std::make_unique<CEscientRadio>(music);
    }
    int Browse(int group, int item, int action = 0) {
        return bound->HandleBrowse(group, item, &panel, kRadioSink, action, CQMString(""));
    }
    std::unique_ptr<CEscientRadio> bound;
};

TEST_F(EscientRadioBoundTest, NothingIsBrowsedBeforeTheRadioGroupsAreLoaded) {
    Server([&] { return server.refuseCode = 5, server.refuseClass = 20, 0; });
    ASSERT_TRUE(PassUntil([&] { return !Sent(20, 1).empty(); }));
    EXPECT_FALSE(Browse(0, 0));
    // The qualified name reaches the service without a component, which has to refuse as well.
    EXPECT_FALSE(EscientRadioTest::Browse(0, 0));
    EXPECT_TRUE(Answers().empty());
}

TEST_F(EscientRadioBoundTest, TheRootListsTheRadioGroupsAndAGroupItsStationsLater) {
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Browse(0, 0));
    // Status 0, level 1, heading Main, then each entry as number, kind and name; groups have kind
    // 1, stations kind 2.
    EXPECT_EQ(Answers(), std::vector<std::string>{"0 1 Main | 1 1 Jazz | 2 1 News"});
    ASSERT_TRUE(Browse(0, 2));
    EXPECT_EQ(Answers().back(), "0");
    // Three answers: the root, the empty reply and the stations.
    ASSERT_TRUE(PassUntil([&] { return Answers().size() == 3; }));
    EXPECT_EQ(Answers().back(), "0 2 Main 2 News | 1 2 World Service | 2 2 Talk Radio");
    EXPECT_EQ(Sent(20, 3).back().fields, (std::vector<std::string>{"03", "0002", "0001", "0002"}));
    EXPECT_TRUE(Traced("Group #2 Item #2 Text Talk Radio Data 0"));

    EXPECT_FALSE(Browse(0, 3));
    // A group that does not exist is accepted and answered empty, but no list follows: the passes
    // leave the count at 4.
    ASSERT_TRUE(Browse(4, 1));
    Passes(5);
    EXPECT_EQ(Answers().size(), 4u);
    EXPECT_EQ(Answers().back(), "0");
}

TEST_F(EscientRadioBoundTest, StationsAreNotSentToAPanelThatLeft) {
    ASSERT_TRUE(Ready());
    // Station requests may already have gone out, so the wait below looks for one more than this.
    const std::size_t asked = Sent(20, 3).size();
    ASSERT_TRUE(Browse(0, 1));
    CServerHost::RemoveClient(&panel);
    ASSERT_TRUE(PassUntil([&] { return Sent(20, 3).size() > asked && Traced("Group #1 Item #1 Text Jazz FM"); }));
    // Extra passes give a late reply time to appear before the answers are checked.
    Passes(10);
    CServerHost::AddClient(&panel);
    EXPECT_EQ(Answers(), std::vector<std::string>{"0"});
}

TEST_F(EscientRadioBoundTest, PlayingAStationRemembersItForItsPicture) {
    ASSERT_TRUE(Ready());
    EXPECT_FALSE(music->HandleGetAlbumArt("C:\\CDART\\Radio", "News", "Talk Radio", CEscientMP3::kRadioArt, CEscientMP3::kRadioArt));
    ASSERT_TRUE(Browse(2, 2, 1));
    EXPECT_TRUE(Answers().empty());
    ASSERT_TRUE(PassUntil([&] { return !Sent(20, 5).empty(); }));
    EXPECT_EQ(Sent(20, 5).back().fields, (std::vector<std::string>{"03", "0002", "0002", "0000"}));
    ASSERT_TRUE(music->HandleGetAlbumArt("C:\\CDART\\Radio", "News", "Talk Radio", CEscientMP3::kRadioArt, CEscientMP3::kRadioArt));
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains("RegisterSearchUpdate(268435455, 268435455, News, Talk Radio"); }));
    EXPECT_EQ(Sent(20, 8).back().fields, (std::vector<std::string>{"03", "0002", "0002", "0002"}));
    EXPECT_EQ(std::filesystem::file_size(Mapped("C:\\CDART\\Radio\\IMAGE.JPG")), FireballServer::PictureBytes(2, 2).size());

    // Playing from the library forgets the station.
    ASSERT_NE(FireballFixture::Browse(1, 0, 0), nullptr);
    ASSERT_NE(FireballFixture::Browse(4, 1, 0), nullptr);
    // Adds from the list 4, 1, 0 loaded just above. The picture request that succeeded before then
    // fails with the same arguments.
    ASSERT_TRUE(music->HandleAddSortItem(4, 1, 0, 0, 1));
    EXPECT_FALSE(music->HandleGetAlbumArt("C:\\CDART\\Radio", "News", "Talk Radio", CEscientMP3::kRadioArt, CEscientMP3::kRadioArt));
}

}  // namespace
