// A mailbox's greeting and the ring value through real processes: a recorded greeting plays back,
// the default returns, and the ring value reaches every panel, also after a restart.
#include "gateway/tests/messagingroad.h"

namespace messagingroad {
namespace {

std::vector<std::uint8_t> Greeting() {
    std::vector<std::uint8_t> pcm(8000);
    for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<std::uint8_t>(i * 13 + 5);
    return pcm;
}

class GreetingRoad : public MessagingRoad {
protected:
    // 5101's flag: 1 for the default greeting, 0 for a recorded one.
    static std::optional<std::int32_t> DefaultFlag(qmtest::RawClient& panel, std::int32_t mailbox) {
        Send(panel, 45, 5100, {mailbox});
        auto state = panel.Next({5101});
        if (!state || state->senderId != 45) return std::nullopt;
        return qmtest::Int32s(*state).at(0);
    }
};

TEST_F(GreetingRoad, ARecordedGreetingPlaysBackUntilTheDefaultReturns) {
    auto panel = Panel("Hall");
    const std::int32_t mailbox = MailboxItem(*panel);
    EXPECT_EQ(DefaultFlag(*panel, mailbox), 1);
    // The default greeting without a file of its own: silence, a PCM format and no bytes.
    Send(*panel, 46, 5102, {kDevice, mailbox});
    const auto silent = ReadStreamStart(panel->Next({5103}));
    ASSERT_TRUE(silent);
    EXPECT_EQ(silent->format.wFormatTag, 1);
    EXPECT_EQ(silent->length, 0);

    const std::vector<std::uint8_t> pcm = Greeting();
    Record(*panel, mailbox, pcm, 5108);
    EXPECT_TRUE(panel->Next({5016}));
    EXPECT_EQ(DefaultFlag(*panel, mailbox), 0);
    Send(*panel, 46, 5102, {kDevice, mailbox});
    const auto started = ReadStreamStart(panel->Next({5103}));
    ASSERT_TRUE(started);
    EXPECT_EQ(started->length, static_cast<std::int32_t>(pcm.size()));
    EXPECT_EQ(Play(*panel).bytes, pcm);

    Send(*panel, 47, 5114, {mailbox});
    EXPECT_TRUE(panel->Next({5115}));
    EXPECT_TRUE(panel->Next({5016}));
    EXPECT_EQ(DefaultFlag(*panel, mailbox), 1);
}

TEST_F(GreetingRoad, TheRingValueReachesEveryPanelAndOutlivesARestart) {
    auto hall = Panel("Hall");
    auto kitchen = Panel("Kitchen");
    Send(*hall, 48, 5116);
    auto first = hall->Next({5117});
    ASSERT_TRUE(first);
    EXPECT_EQ(qmtest::Int32s(*first), std::vector<std::int32_t>{4});
    Send(*hall, 48, 5118, {7});  // not a ring value: ignored
    Send(*hall, 48, 5118, {24});
    for (auto* panel : {hall.get(), kitchen.get()}) {
        auto notice = panel->Next({5016});
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->senderId, 0x7fff);
        Send(*panel, 48, 5116);
        auto rings = panel->Next({5117});
        ASSERT_TRUE(rings);
        EXPECT_EQ(qmtest::Int32s(*rings), std::vector<std::int32_t>{24});
    }
    hall.reset();
    kitchen.reset();
    EXPECT_EQ(gateway.Stop(), 0);
    ASSERT_TRUE(gateway.Start()) << gateway.Trace();
    auto later = Panel("Hall");
    Send(*later, 48, 5116);
    auto kept = later->Next({5117});
    ASSERT_TRUE(kept);
    EXPECT_EQ(qmtest::Int32s(*kept), std::vector<std::int32_t>{24});
}

}  // namespace
}  // namespace messagingroad
