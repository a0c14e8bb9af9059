// The disc service on the DVD changer, a player with one list of loaded discs: one genre named
// by the player, its slots as titles, a select by disc number, covers without a default picture,
// its sinks and a client that goes away, and cover files fitted to the place the panel asks for.
#include <algorithm>

#include "sonyfixture.h"

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "varkel/audio/disc.h"
#include "varkel/panels/discservice.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/photopicture.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/runtime/wholefile.h"

namespace {

// Drives the service directly: Ask hands it a record as if the panel had sent it and returns what
// the panel then received. The changer behind it is simulated with two loaded slots, indexes 0 and
// 80, which the service's records call titles 1 and 81.
class DiscServiceTest : public SonyTest {
protected:
    void SetUp() override {
        SonyTest::SetUp();
        Changer([](auto& sim) {
            sim.slots[0].loaded = true;
            sim.slots[80].loaded = true;
            return 0;
        });
        Start();
        // The slots are loaded before the start so that the first disc report already carries
        // them; the tests need that report handled, or the title list could still be empty.
        ASSERT_TRUE(PassUntil([&] { return changer->Disc(80)->m_bLoaded == 1; }));
        CServerHost::AddClient(&panel);
    }
    // The service is stopped while its client and the core still exist; the base class takes the
    // core down last.
    void TearDown() override {
        service.Stopped();
        CServerHost::RemoveClient(&panel);
        SonyTest::TearDown();
    }

    // The records the panel gets for one sent.
    std::vector<CQMMSG> Ask(std::int16_t sender, std::int16_t id, std::initializer_list<std::int32_t> values) {
        // The panel's received records pile up through a test, so the count taken here separates
        // the new answers from earlier ones.
        const std::size_t before = panel.Received().size();
        CQMMSG record(sender, id);
        for (std::int32_t value : values) record.PutInt(value);
        service.Handle(&panel, record);
        service.Drain();
        std::vector<CQMMSG> answers;
        // A copy that outlives the loop, because each header pointer below points into its bytes.
        const auto received = panel.Received();
        for (std::size_t i = before; i < received.size(); ++i)
            answers.emplace_back(CQMMSG(reinterpret_cast<const QMT_HEADER*>(received[i].data())));
        return answers;
    }

    // Declared before the service, so it is destroyed after it.
    CServerClient panel{7};
    CDiscService service;
};

TEST_F(DiscServiceTest, OneGenreNamedByThePlayerListsTheLoadedSlots) {
    const int unit = changer->ID();
    auto genres = Ask(5, 4700, {unit});
    ASSERT_EQ(genres.size(), 1u);
    std::int32_t value = 0;
    EXPECT_EQ(genres[0].MessageID(), 4701);
    ASSERT_TRUE(genres[0].GetInt(&value) && value == unit);
    ASSERT_TRUE(genres[0].GetInt(&value) && value == 1);
    EXPECT_TRUE(genres[0].GetString() == "Changer");

    auto titles = Ask(5, 4690, {unit, 0});
    ASSERT_EQ(titles.size(), 1u);
    std::vector<int> slots;
    std::int32_t count = 0, id = 0, type = 0;
    titles[0].GetInt(&value);
    titles[0].GetInt(&count);
    // Each title is an id, a type and a name. The step expression reads the name away, so the next
    // GetInt lands on the following id.
    for (int i = 0; i < count && titles[0].GetInt(&id) && titles[0].GetInt(&type); ++i, titles[0].GetString()) slots.push_back(id);
    EXPECT_EQ(slots, (std::vector<int>{1, 81}));
    // A genre the player has not: traced, nothing sent.
    EXPECT_TRUE(Ask(5, 4690, {unit, 1}).empty());
    EXPECT_GT(TraceCount("names a genre the player has not"), 0);
}

TEST_F(DiscServiceTest, PlayingATitleSelectsItsDiscAndCoversWithoutAFileAreEmpty) {
    const int unit = changer->ID();
    // Packets up to this count belong to the start-up and are left out of the search below.
    const int before = Changer([](auto& sim) { return static_cast<int>(sim.packets.size()); });
    Ask(5, 4694, {unit, 1849, 81});
    // The select packet, among the player's own status queries.
    EXPECT_TRUE(CommUntil([&] {
        // The command code is the fourth byte of a packet, hence the length check before packet[3]
        // is read.
        return Changer([&](auto& sim) {
            return std::any_of(sim.packets.begin() + before, sim.packets.end(),
                               [](const auto& packet) { return packet.size() > 3 && static_cast<std::uint8_t>(packet[3]) == 0x4A; });
        });
    }));
    // A slot with no disc is no title.
    EXPECT_TRUE(Ask(5, 4694, {unit, 1849, 2}).empty());

    // Title 81 is loaded but has no cover file, title 2 has no disc. Both are still answered, with
    // the 8 bytes that precede a picture and nothing after them.
    for (std::int32_t title : {81, 2}) {
        auto covers = Ask(9, 4117, {9, 160, 120, unit, title, 0});
        ASSERT_EQ(covers.size(), 1u);
        EXPECT_EQ(covers[0].MessageID(), 11000);
        EXPECT_EQ(covers[0].DataSize(), 8);
    }
}

TEST_F(DiscServiceTest, SinksHearThePlayerUntilTheyLeaveOrTheirClientGoes) {
    const int unit = changer->ID();
    Ask(5, 4696, {unit, 5});
    // The same sink registered again counts once, so sinks 5 and 6 make two.
    Ask(5, 4696, {unit, 5});
    Ask(6, 4696, {unit, 6});
    EXPECT_EQ(changer->NSinks(), 2);
    changer->BroadcastDiscInfo();
    // One record per sink, though both belong to the same client; the registrations themselves
    // were not answered.
    EXPECT_EQ(panel.Received().size(), 2u);
    Ask(5, 4698, {unit, 5});
    EXPECT_EQ(changer->NSinks(), 1);
    // Sink 6 never signed off; it goes with its client.
    service.ClientGone(&panel);
    EXPECT_EQ(changer->NSinks(), 0);
    // Records for no player, or cut short, are traced and ignored.
    EXPECT_TRUE(Ask(5, 4696, {unit}).empty());
    EXPECT_TRUE(Ask(5, 4700, {unit + 100}).empty());
    EXPECT_EQ(changer->NSinks(), 0);
}

TEST_F(DiscServiceTest, ACoverLargerThanAskedArrivesFittedAndOneThatFitsAsItIs) {
    const int unit = changer->ID();
    // Writes a plain JPEG of the given size as the cover of slot index 80, asks for title 81 in a
    // 160 by 120 place, and returns the file's bytes with the bytes sent.
    const auto coverOf = [&](int width, int height) {
        const std::vector<std::uint8_t> jpeg = EncodeJpeg(CRgbImage{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 3, 90)});
        EXPECT_TRUE(WriteWholeFile(changer->Disc(80)->CoverArtPath(unit),
                                   [&](CQMFile& file) { return file.WriteBytes(jpeg.data(), static_cast<int>(jpeg.size())) != 0; }));
        auto covers = Ask(9, 4117, {9, 160, 120, unit, 81, 0});
        EXPECT_EQ(covers.size(), 1u);
        // The picture starts after 8 leading bytes. Without an answer the pointer stays null and
        // the result is empty, since a failed EXPECT does not end the lambda.
        const std::uint8_t* bytes = covers.empty() ? nullptr : covers[0].Data() + 8;
        const std::vector<std::uint8_t> sent = bytes ? std::vector<std::uint8_t>(bytes, bytes + covers[0].DataSize() - 8)
                                                     : std::vector<std::uint8_t>();
        return std::make_pair(jpeg, sent);
    };
    // 640 by 480 shrinks to a quarter each way, which fills 160 by 120 exactly.
    const auto [large, fitted] = coverOf(640, 480);
    const std::optional<CPictureSize> size = JpegSize(fitted);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 160);
    EXPECT_EQ(size->height, 120);
    // The second call replaces the same file, so equal bytes show both that the new cover was read
    // and that a fitting one is not encoded again.
    const auto [small, asItIs] = coverOf(80, 60);
    EXPECT_EQ(asItIs, small);
}

}  // namespace
