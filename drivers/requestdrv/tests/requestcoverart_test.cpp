// Cover pictures from the simulated web interface: written to their file and sent to each waiting
// panel with its own reply ids and values, and nothing sent or replaced when the reply is not a
// whole picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "drivers/requestdrv/tests/requestfixture.h"
#include "varkel/runtime/narrowtext.h"

namespace {

// Runs a cover fetch against the simulated library and checks the file it writes and the records
// its two waiting clients receive. Fetch builds the procedure with both clients attached, Run
// carries it out and delivers it, and Read unpacks a recorded reply into plain values. The
// fixture's picture is both what the library serves and what the file and replies are compared
// with. The later tests give a faulty answer instead and look for what must stay absent.
class RequestCoverArtTest : public qmtest::RequestFixture {
protected:
    // The second client replies under kReply + 1, so each panel's records can be fetched and
    // counted apart.
    static constexpr std::int16_t kReply = 4070;

    void SetUp() override {
        RequestFixture::SetUp();
        ASSERT_TRUE(Load({}, false));
        picture.assign(5000, '\0');
        // The low byte of i * 7 runs through all 256 values before repeating: index 37 gives 259,
        // stored as 3. The picture therefore starts with a zero byte and holds more, so code that
        // took it for text would cut it short.
        for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<char>(i * 7);
        library.pictures[1234] = picture;
    }
    std::unique_ptr<CReQuestGetCoverArt> Fetch(int id = 1234) {
        auto proc = std::make_unique<CReQuestGetCoverArt>(id, CQMString("cover.jpg"));
        auto first = std::make_unique<CCoverClient>(&panel, 301, kReply);
        first->SetValues(1, 2, 3);
        first->SetText(CQMString("Arrival"));
        auto other = std::make_unique<CCoverClient>(&second, 302, kReply + 1);
        other->SetValues(7, 8, 9);
        other->SetText(CQMString("Debut"));
        proc->AddClient(std::move(first));
        proc->AddClient(std::move(other));
        return proc;
    }
    // Runs the fetch as the link does: delivered when it succeeded.
    int Run(CReQuestGetCoverArt& proc) {
        const int done = proc.DoProc(link, -1);
        if (done) proc.ProcDone(link);
        return done;
    }
    struct Reply {
        std::int16_t sender;
        int values[3];
        std::string text;
        std::string bytes;
    };
    // Each read moves on through the message, so the order must stay three integers, text, byte
    // count, then the bytes themselves.
    static Reply Read(const std::vector<std::uint8_t>& record) {
        CQMMSG msg(reinterpret_cast<const QMT_HEADER*>(record.data()));
        Reply reply{reinterpret_cast<const QMT_HEADER*>(record.data())->nSenderID, {}, {}, {}};
        for (int& value : reply.values) value = msg.X_GetInt();
        reply.text = NarrowText(msg.GetString());
        const int n = msg.X_GetInt();
        reply.bytes.resize(static_cast<std::size_t>(n));
        msg.GetData(reply.bytes.data(), n);
        return reply;
    }
    std::string picture;
};

TEST_F(RequestCoverArtTest, ThePictureIsWrittenAndEachPanelGetsItsOwnReply) {
    auto proc = Fetch();
    EXPECT_EQ(Run(*proc), 1);
    EXPECT_EQ(library.Requests().back(), "GET /shared/mediaart.php?type0=id&value0=1234&width=200&height=200 HTTP/1.1");
    EXPECT_EQ(root.ReadFile("cover.jpg"), picture);
    const auto toPanel = Records(kReply, panel);
    const auto toSecond = Records(kReply + 1, second);
    ASSERT_EQ(toPanel.size(), 1u);
    ASSERT_EQ(toSecond.size(), 1u);
    const Reply a = Read(toPanel[0]);
    const Reply b = Read(toSecond[0]);
    EXPECT_EQ(a.sender, 301);
    EXPECT_EQ(b.sender, 302);
    EXPECT_EQ((std::vector<int>{a.values[0], a.values[1], a.values[2]}), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ((std::vector<int>{b.values[0], b.values[1], b.values[2]}), (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(a.text, "Arrival");
    EXPECT_EQ(b.text, "Debut");
    EXPECT_EQ(a.bytes, picture);
    EXPECT_EQ(b.bytes, picture);
}

TEST_F(RequestCoverArtTest, OnlyAWholePictureOfThisRunIsWrittenAndSent) {
    // The old content makes a wrongful overwrite visible, which a missing file would not tell
    // apart from a failed write.
    root.WriteFile("cover.jpg", "OLD PICTURE");
    struct Case {
        const char* name;
        bool withoutLength;
        bool cut;
    };
    for (const Case& c : {Case{"no Content-Length", true, false}, Case{"cut short", false, true}}) {
        // Both flags are set on each round, so the first case's missing length does not carry over
        // into the cut picture.
        library.pictureWithoutLength = c.withoutLength;
        library.pictureCut = c.cut;
        auto proc = Fetch();
        // The fetch still counts as done here, so ProcDone runs too and must itself send nothing.
        EXPECT_EQ(Run(*proc), 1) << c.name;
        EXPECT_FALSE(proc->Written()) << c.name;
        EXPECT_EQ(root.ReadFile("cover.jpg"), "OLD PICTURE") << c.name;
        EXPECT_TRUE(Records(kReply, panel).empty()) << c.name;
    }
}

TEST_F(RequestCoverArtTest, NoReplyPageFailsTheFetchOnce) {
    library.failPages = 1;
    auto proc = Fetch();
    EXPECT_EQ(Run(*proc), 0);
    EXPECT_TRUE(Asserted("request6procs", 2300));
    EXPECT_TRUE(Traced(". failed"));
    // A single logged request shows that the failed fetch was not tried again.
    EXPECT_EQ(library.Requests().size(), 1u);
    EXPECT_TRUE(Records(kReply, panel).empty());
}

}  // namespace
