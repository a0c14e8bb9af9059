// The keypads of a GXR2 Ethernet system's source devices: device traffic from the simulated system
// becomes page records for a panel client, panel keys become device packets.
#include <algorithm>

#include "drivers/nilesdrv/tests/gxr2ethfixture.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"

namespace {

using S = qmtest::GXR2System;
const std::uint8_t kKey = 6, kText = 17;

class KeypadTest : public GXR2EthTest {
protected:
    void StartWith(std::uint8_t type) {
        Start({Slot(kSlot, type)});
        keypad = Keypad();
        ASSERT_NE(keypad, nullptr);
        CServerHost::AddClient(&panel);
        keypad->AddSink(&panel, 7);
        // The unit reports, so that its address is a learnt one.
        sim->SendZoneStatus(1, {});
        ASSERT_TRUE(PassUntil([&] { return TraceCount("RX From 127.0.0.2") >= 2; }));
    }
    void TearDown() override {
        CServerHost::RemoveClient(&panel);
        GXR2EthTest::TearDown();
    }
    std::size_t Records() { return panel.Received().size(); }
    // The page record that came after the mark; empty when none did.
    Bytes RecordAfter(std::size_t mark) {
        if (!PassUntil([&] { return Records() > mark; })) return {};
        return panel.Received()[mark];
    }
    // The text in the record, 8-bit or UTF-16.
    static bool Shows(const Bytes& record, const std::string& text) {
        std::string wide;
        for (char c : text) wide += std::string{c, '\0'};
        auto has = [&](const std::string& t) { return std::search(record.begin(), record.end(), t.begin(), t.end()) != record.end(); };
        return has(text) || has(wide);
    }
    static Bytes ListPage(const std::string& title, const std::vector<std::string>& lines) {
        Bytes page = S::Item(1, title);
        for (const std::string& line : lines) {
            Bytes data(4 + line.size(), 0);
            data[0] = 1;
            std::copy(line.begin(), line.end(), data.begin() + 4);
            const Bytes item = S::Item(6, data);
            page.insert(page.end(), item.begin(), item.end());
        }
        page.push_back(255);
        return page;
    }
    std::string TextSent(std::size_t mark) {
        if (!SentNow(kText, mark)) return "";
        const Bytes payload = Sent(kText, mark)[0].Payload();
        return std::string(payload.begin(), std::find(payload.begin(), payload.end(), 0));
    }

    CAudioKeypad* keypad = nullptr;
    CServerClient panel{5};
};

TEST_F(KeypadTest, PanelCommandsBecomeDeviceKeys) {
    StartWith(95);
    const std::size_t mark = Mark();
    keypad->ExecuteCommand(1866);
    keypad->ZoneCommand(5009);
    keypad->ExecuteUniversal(1003, 0);
    ASSERT_TRUE(SentNow(kKey, mark, 3));
    const auto sent = Sent(kKey, mark);
    EXPECT_EQ(sent[0].Src(), kSlot);
    EXPECT_EQ(sent[0].Dst(), kSlot + 128);
    EXPECT_EQ(sent[0].Payload(), (Bytes{25, 0}));
    EXPECT_EQ(sent[1].Payload(), (Bytes{44, 0}));
    EXPECT_EQ(sent[2].Payload(), (Bytes{17, 0}));
    EXPECT_EQ(keypad->TabletPageType(), 3122);
}

// End to end: a page from the device reaches the panel as one 4725; the same page again does not.
TEST_F(KeypadTest, ADevicePageReachesThePanelOnceAndExpiresAfterTwoMinutes) {
    StartWith(95);
    std::size_t mark = Records();
    sim->SendPage(kSlot, 20, ListPage("Artists", {"Abba", "Blur"}));
    const Bytes record = RecordAfter(mark);
    ASSERT_FALSE(record.empty());
    EXPECT_TRUE(Shows(record, "Abba"));
    EXPECT_TRUE(Shows(record, "Blur"));
    EXPECT_TRUE(Shows(record, "Prev"));
    EXPECT_TRUE(CCallLog::Contains("SendToClient(5, 7, 4725)"));

    mark = Records();
    clock.Advance(100000);
    sim->SendPage(kSlot, 20, ListPage("Artists", {"Abba", "Blur"}));
    ASSERT_TRUE(PassUntil([&] { return TraceCount("CMD = 20") >= 2; }));
    Passes(5);
    EXPECT_EQ(Records(), mark);
    clock.Advance(20001);
    const Bytes expired = RecordAfter(mark);
    ASSERT_FALSE(expired.empty());
    EXPECT_FALSE(Shows(expired, "Abba"));
}

TEST_F(KeypadTest, APopUpOfKindFiveTakesThePageWithItWhenItExpires) {
    StartWith(95);
    sim->SendPage(kSlot, 20, ListPage("Artists", {"Abba"}));
    ASSERT_TRUE(PassUntil([&] { return Records() >= 1; }));
    std::size_t mark = Records();
    Bytes popup{0, 0, 5};
    for (char c : std::string("Loading")) popup.push_back(static_cast<std::uint8_t>(c));
    popup.push_back(0);
    sim->SendPage(kSlot, 131, popup);
    const Bytes shown = RecordAfter(mark);
    EXPECT_TRUE(Shows(shown, "Loading"));
    EXPECT_FALSE(Shows(shown, "Abba"));
    mark = Records();
    clock.Advance(3001);
    const Bytes after = RecordAfter(mark);
    EXPECT_FALSE(Shows(after, "Loading"));
    EXPECT_FALSE(Shows(after, "Abba"));
    EXPECT_TRUE(Shows(after, "Shuffle"));
}

TEST_F(KeypadTest, AListPageOffersABCsOnlyInTheDevicesABCMode) {
    StartWith(95);
    for (std::uint8_t mode : {2, 3}) {
        const int before = TraceCount("CMD 0x02");
        sim->SendKeypadStatus(kSlot, S::Item(1, Bytes{mode}));
        ASSERT_TRUE(PassUntil([&] { return TraceCount("CMD 0x02") > before; }));
        const std::size_t mark = Records();
        sim->SendPage(kSlot, 21, ListPage("Albums " + std::to_string(mode), {"One"}));
        const Bytes record = RecordAfter(mark);
        EXPECT_TRUE(Shows(record, "One"));
        EXPECT_EQ(Shows(record, "ABC's"), mode == 3) << int(mode);
    }
}

// The AM/FM tuner's digits: 1, 0, 1, 0 on AM give 1010 kHz; 9, 8, 1 on FM give 98.1.
TEST_F(KeypadTest, TunerDigitsBecomeAFrequencyInTheDevicesNotation) {
    StartWith(75);
    struct Case {
        int band;
        std::vector<int> codes;
        const char* sent;
    };
    const Case cases[] = {
        {100, {4, 13, 4, 13}, "1010"},
        {101, {12, 11, 4}, "98.1"},
        // 1, 8 (1800 kHz) is refused, then 7, 0, 0 make 1700.
        {100, {4, 11, 10, 13, 13}, "1700"},
        // 8, 7, 5 (87.5 MHz) is refused, then 9 makes 87.9.
        {101, {11, 10, 8, 12}, "87.9"},
        // Enter completes with zeros.
        {101, {12, 11, 15}, "98.0"},
    };
    for (const Case& c : cases) {
        const std::size_t mark = Mark();
        keypad->DoCustomCommand(c.band);
        for (int code : c.codes) keypad->DoCustomCommand(code);
        EXPECT_EQ(TextSent(mark), c.sent);
    }
}

TEST_F(KeypadTest, TheEntryTextShowsTheDigitsTypedSoFar) {
    StartWith(75);
    keypad->DoCustomCommand(101);
    keypad->DoCustomCommand(12);
    const std::size_t mark = Records();
    keypad->OnComponentIdle();
    ASSERT_GT(Records(), mark);
    const Bytes record = panel.Received().back();
    EXPECT_TRUE(Shows(record, "9_._ MHz FM"));
    // The tuner's keypad: bands on the soft keys, digits, Clear and Enter.
    for (const char* caption : {"AM", "FM", "Clear", "Enter", "5", "0", "Prev", "Next"})
        EXPECT_TRUE(Shows(record, caption)) << caption;
}

// Tag 5 names the address a query page goes to: only a unit that reported is taken.
TEST_F(KeypadTest, AQueryPageGoesOnlyToALearntUnitAddress) {
    StartWith(96);
    sim->SendKeypadStatus(kSlot, S::Item(5, Bytes{10, 1, 2, 3, 0x81, 0x40, 8, 0, 0, 0}));
    ASSERT_TRUE(PassUntil([&] { return TraceCount("dropped: no unit reported from there") > 0; }));
    EXPECT_EQ(sim->Count(0x40), 0);
    // The first query was spent on the refused address; a later one waits its turn.
    clock.Advance(300001);
    sim->SendKeypadStatus(kSlot, S::Item(5, Bytes{127, 0, 0, 2, 0x81, 0x40, 8, 1, 2, 3}));
    ASSERT_TRUE(PassUntil([&] { return sim->Count(0x40) == 1; }));
    const auto query = Sent(0x40)[0];
    EXPECT_EQ(query.unit, 0);
    EXPECT_EQ(query.Dst(), 0x81);
    EXPECT_EQ(query.Payload(), (Bytes{1, 4, 8, 1, 2, 3, 4, 1, 5, 5, 1, 5, 255}));
}

TEST_F(KeypadTest, StatusTagsChooseThePlayerCaptions) {
    StartWith(95);
    std::size_t mark = Records();
    sim->SendKeypadStatus(kSlot, S::Item(12, Bytes{1}));
    Bytes record = RecordAfter(mark);
    EXPECT_TRUE(Shows(record, "MAIN\\96PT\\TRANSPORT\\PLAY"));
    mark = Records();
    sim->SendKeypadStatus(kSlot, S::Item(12, Bytes{0}) );
    record = RecordAfter(mark);
    EXPECT_TRUE(Shows(record, "MAIN\\96PT\\TRANSPORT\\PAUSE"));
    sim->SendKeypadStatus(kSlot, S::Item(3, Bytes{0}));
    ASSERT_TRUE(PassUntil([&] { return TraceCount("Unkown Status Tag") > 0; }));
}

// A list line whose first data byte is 8 queries the list reference, with the user's text.
TEST_F(KeypadTest, AListLineQueriesTheListReferenceWithTheTypedText) {
    StartWith(96);
    const std::size_t records = Records();
    Bytes page = ListPage("Search", {});
    page.pop_back();
    const Bytes line = S::Item(6, std::string("\x08\x02\x03\x00" "Artist", 10));
    const Bytes ref = S::Item(7, std::string("\x7f\x00\x00\x02\x81\x44\x09\x08\x07\x06", 10));
    page.insert(page.end(), line.begin(), line.end());
    page.insert(page.end(), ref.begin(), ref.end());
    page.push_back(255);
    sim->SendPage(kSlot, 20, page);
    ASSERT_TRUE(PassUntil([&] { return Records() > records; }));
    const std::size_t mark = Mark();
    const std::size_t shown = Records();
    keypad->DoCustomCommand(105, CQMString("abba"));
    ASSERT_TRUE(SentNow(0x44, mark));
    const auto query = Sent(0x44, mark)[0];
    EXPECT_EQ(query.Src(), kSlot);
    EXPECT_EQ(query.Dst(), 0x81);
    EXPECT_EQ(query.Payload(), (Bytes{1, 4, 8, 2, 3, 0, 2, 4, 9, 8, 7, 6, 3, 5, 'A', 'B', 'B', 'A', 0, 4, 1, 5, 5, 1, 5, 255}));
    // A search on the media player shows that it runs.
    EXPECT_TRUE(Shows(RecordAfter(shown), "Searching..."));
}

}  // namespace
