// Cover pictures of the Blu-ray changer's discs at the scripted content-service gateway: who is
// looked up, what the request says, and what the replies, errors and time-outs do.
#include "blurayfixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/qmmsg.h"
#include "platform/rootfolder.h"

namespace {

class BlurayArtTest : public BlurayTest {
protected:
    // Disc 5 named "Harbour" with the genre "Drama", looked up once.
    void StartNamed() {
        Sim([](auto& s) {
            s.slots[4].loaded = s.slots[5].loaded = true;
            s.slots[4].title = "Harbour";
            s.slots[4].genre = s.slots[5].genre = "Drama";
            return 0;
        });
        Start();
        ASSERT_TRUE(Report([](auto& s) { return s.TextPacket(5, 0) + s.TextPacket(5, 2); }));
        ASSERT_TRUE(PassUntil([&] { return gateway.Count() == 1; }));
    }
    std::filesystem::path CoverFile(int slot) { return platform::MapPath(DiscOfSlot(slot)->CoverArtPath(changer->ID())); }
    std::string CoverBytes(int slot) {
        std::ifstream in(CoverFile(slot), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The gateway's reply: an unused int, the disc's slot number, the size, the data and three texts.
    static CQMMSG Cover(int slot, int size, const std::string& data) {
        CQMMSG reply(0, kCoverReply);
        reply.PutInt(0);
        reply.PutInt(slot);
        reply.PutInt(size);
        reply.PutData(data.data(), static_cast<int>(data.size()));
        for (int i = 0; i < 3; ++i) reply.PutString(CQMString("x"));
        return reply;
    }
    static constexpr int kCoverReply = 18052;
};

TEST_F(BlurayArtTest, ADiscWithAGenreIsLookedUpAndTheReplyBecomesItsCoverFile) {
    StartNamed();
    CQMMSG request = gateway.Message(0);
    EXPECT_EQ(request.MessageID(), 18051);
    EXPECT_EQ(request.SenderID(), changer->ID());
    EXPECT_EQ(gateway.TimeoutSeconds(0), 90);
    EXPECT_EQ(NarrowText(request.GetString()), "Harbour");
    EXPECT_EQ(NarrowText(request.GetString()), "Drama");
    EXPECT_EQ(NarrowText(request.GetString()), std::to_string(changer->ID()));
    EXPECT_EQ(request.X_GetInt(), 4);

    const std::string picture = "\xFF\xD8 a picture \xFF\xD9";
    CQMMSG reply = Cover(4, static_cast<int>(picture.size()), picture);
    gateway.Reply(0, reply);
    EXPECT_EQ(CoverBytes(4), picture);
    EXPECT_EQ(CoverFile(4).parent_path().filename(), "COVERART");
    EXPECT_EQ(Traced("Cover Art received for: #4 \"Harbour\""), 1);

    // With its cover, a further genre report asks nothing; the genre is the one already made.
    ASSERT_TRUE(Report([](auto& s) { return s.TextPacket(5, 2); }));
    ASSERT_TRUE(PassUntil([&] { return Traced("RECV CMD MESSAGE: 8D") >= 3; }));
    Passes(5);
    EXPECT_EQ(gateway.Count(), 1);
    // A disc the changer has not named yet is not looked up.
    ASSERT_TRUE(Report([](auto& s) { return s.TextPacket(6, 2); }));
    ASSERT_TRUE(PassUntil([&] { return DiscOfSlot(5)->m_nGenreID == 2; }));
    Passes(5);
    EXPECT_EQ(gateway.Count(), 1);
}

TEST_F(BlurayArtTest, EmptyShortAndForeignRepliesWriteNothing) {
    StartNamed();
    CQMMSG empty = Cover(4, 0, "");
    gateway.Reply(0, empty);
    EXPECT_EQ(Traced("Cover Art not found for: #4 \"Harbour\""), 1);
    CQMMSG nobody = Cover(77, 0, "");
    gateway.Reply(0, nobody);
    EXPECT_EQ(Traced("Cover Art not found for: #77\n"), 1);
    // A size beyond the record's end is no picture.
    CQMMSG overlong = Cover(4, 5000, "abcd");
    gateway.Reply(0, overlong);
    CQMMSG stranger = Cover(77, 4, "abcd");
    gateway.Reply(0, stranger);
    EXPECT_FALSE(std::filesystem::exists(CoverFile(4)));
    EXPECT_FALSE(std::filesystem::exists(CoverFile(4).parent_path()));

    CQMMSG error(0, 18000);
    error.PutString(CQMString("no such title"));
    gateway.Reply(0, error);
    EXPECT_EQ(Traced("Dwyrnel Error: no such title"), 1);
    gateway.TimeOut(0);
    EXPECT_EQ(Traced("ERROR: (CSony7000) Dwyrnel response not received for SenderID = " + std::to_string(changer->ID())), 1);
    EXPECT_EQ(DiscCount(), 2);
    EXPECT_TRUE(DiscOfSlot(4)->Name() == "Harbour");
}

TEST_F(BlurayArtTest, AFailingGatewayIsTracedAndTheGenreStillHolds) {
    gateway.failure = "the gateway is down";
    Sim([](auto& s) {
        s.slots[4].loaded = true;
        s.slots[4].title = "Harbour";
        s.slots[4].genre = "Drama";
        return 0;
    });
    Start();
    ASSERT_TRUE(Report([](auto& s) { return s.TextPacket(5, 0) + s.TextPacket(5, 2); }));
    ASSERT_TRUE(PassUntil([&] { return Traced("CSony7000::GetDVDArtwork reports ERROR in CallDwyrnel(): the gateway is down") == 1; }));
    EXPECT_EQ(DiscOfSlot(4)->m_nGenreID, 2);
    EXPECT_EQ(gateway.Count(), 0);
    // The lock was released: a second lookup goes through once the gateway is back.
    gateway.failure.clear();
    EXPECT_EQ(changer->GetDVDArtwork(DiscOfSlot(4), nullptr, changer->ID(), CQMString(), 0, 0), 1);
    EXPECT_EQ(gateway.Count(), 1);
}

}  // namespace
