// The chemistry view over the fake controller: the status block as the controller sends it, the
// user's settings that win for a while, and the one settings record after a pause.
#include <gtest/gtest.h>

#include "brevant/pages/control/pool/poolchempage.h"
#include "brevant/pages/control/pool/tests/poolfixture.h"
#include "brevant/ui/bargauge.h"
#include "brevant/ui/textlabel.h"

namespace {

using namespace pooltest;
using calendartest::Text;

// The block's fields; 16-bit values go high byte first.
struct Chemistry {
    // The pH values and the saturation index are in hundredths: 750 shows as 7.50, and 5 as +0.05.
    // The salt byte counts steps of 50, so 68 shows as 3400.
    int ph = 750, orp = 700, phSetPoint = 740, orpSetPoint = 720;
    std::uint8_t acidTank = 0, chlorineTank = 0;
    std::int8_t saturation = 5;
    int calcium = 300, cyanuric = 45, alkalinity = 120;
    std::uint8_t saltUnits = 68;
    std::uint8_t flags = 0;  // byte 34

    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> b(ChemStatusBlock::kSize, 0);
        const auto word = [&](int at, int v) {
            // The cast keeps the low eight bits: 750 is 0x02EE and is stored as 0x02, 0xEE.
            b[at] = static_cast<std::uint8_t>(v >> 8);
            b[at + 1] = static_cast<std::uint8_t>(v);
        };
        word(1, ph);
        word(3, orp);
        word(5, phSetPoint);
        word(7, orpSetPoint);
        b[21] = acidTank;
        b[22] = chlorineTank;
        // A negative index travels as its two's complement byte: -20 becomes 0xEC.
        b[23] = static_cast<std::uint8_t>(saturation);
        word(24, calcium);
        word(26, cyanuric);
        word(28, alkalinity);
        b[30] = saltUnits;
        b[34] = flags;
        return b;
    }
};

// The length announced is separate from the bytes that follow, so a test can send a record whose
// two parts disagree. The default id is the answer to the page's own request; the broadcast has
// another.
WireRecord ChemistryRecord(std::int16_t sink, const std::vector<std::uint8_t>& bytes, std::int16_t id = 12593,
                           int length = ChemStatusBlock::kSize) {
    CQMMSG r(sink, id);
    r.PutInt(length);
    r.PutData(bytes.data(), static_cast<int>(bytes.size()));
    return WireRecord::From(r);
}

class PoolChemPageTest : public PoolViewTest {
protected:
    CPoolChemPage* Page() { return Put(new CPoolChemPage(wnd, PageRect(), model.get())); }
    // The record is addressed to the page's own id, the sink under which it subscribed.
    void Send(CPoolChemPage* page, const Chemistry& c, std::int16_t id = 12593) {
        Deliver(ChemistryRecord(page->ID(), c.Bytes(), id));
    }
    // Running motions start on their first step and end on a later one.
    void Settle() {
        Idle(1);
        Idle(5000);
    }
    static std::string Shown(CPoolChemPage* page, CPoolChemPage::Label label) {
        return Text(page->GetLabel(label)->GetText());
    }
};

TEST_F(PoolChemPageTest, SubscribesAsksAndUnsubscribes) {
    Open();
    const std::size_t mark = Mark();
    auto* page = new CPoolChemPage(wnd, PageRect(), model.get());
    // Kept in a local because the page is gone when the unsubscription is checked.
    const std::int16_t sink = page->ID();
    const std::vector<WireRecord> asked = SentSince(mark, pool::kMsgChemistryRequest);
    ASSERT_EQ(asked.size(), 1u);
    // The request names the page as its sender, and the subscription carries the same id as its
    // second int.
    EXPECT_EQ(asked[0].senderId, sink);
    EXPECT_EQ(IntsOf(asked[0]), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(Last(mark, pool::kMsgSubscribe), (std::vector<std::int32_t>{0, sink}));
    delete page;
    EXPECT_EQ(Last(mark, pool::kMsgUnsubscribe), (std::vector<std::int32_t>{0, sink}));
}

TEST_F(PoolChemPageTest, ShowsTheBlockAndRefusesRecordsOfAnotherLength) {
    Open();
    CPoolChemPage* page = Page();
    Send(page, Chemistry{});
    EXPECT_EQ(Shown(page, CPoolChemPage::kPhReading), "7.50");
    EXPECT_EQ(Shown(page, CPoolChemPage::kOrpReading), "700");
    EXPECT_EQ(Shown(page, CPoolChemPage::kPhSetPoint), "7.4");
    EXPECT_EQ(Shown(page, CPoolChemPage::kOrpSetPoint), "720");
    EXPECT_EQ(Shown(page, CPoolChemPage::kSaturation), "+0.05 Ideal");
    EXPECT_EQ(Shown(page, CPoolChemPage::kCalcium), "300");
    EXPECT_EQ(Shown(page, CPoolChemPage::kAlkalinity), "120");
    EXPECT_EQ(Shown(page, CPoolChemPage::kCyanuric), "45");
    EXPECT_EQ(Shown(page, CPoolChemPage::kSalt), "3400");
    // The page copies the salt byte and the saturation index into the model, where they serve as a
    // fallback when a later block lacks them. The array counts from 0, so the words called 3 and 4
    // further down are entries 2 and 3.
    EXPECT_EQ(model->m_statusWords[3], 68);
    EXPECT_EQ(model->m_statusWords[2], 5);

    // The broadcast carries the same block; readings out of range show "--".
    Chemistry off;
    off.ph = 399;
    off.orp = 1000;
    Send(page, off, pool::kMsgChemistry);
    EXPECT_EQ(Shown(page, CPoolChemPage::kPhReading), "--");
    EXPECT_EQ(Shown(page, CPoolChemPage::kOrpReading), "--");

    // Another length, or fewer bytes than announced, changes nothing.
    Chemistry other;
    other.ph = 780;
    // Either of these two records would show 7.80 if it were taken. The first announces a wrong
    // length; the second announces the right one but holds only 20 bytes.
    Deliver(ChemistryRecord(page->ID(), other.Bytes(), pool::kMsgChemistry, 41));
    const std::vector<std::uint8_t> bytes = other.Bytes();
    Deliver(ChemistryRecord(page->ID(), std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 20)));
    EXPECT_EQ(Shown(page, CPoolChemPage::kPhReading), "--");
    // A proper block is still accepted after the refused ones, and a pH of 10.00 still counts as a
    // reading.
    off.ph = 1000;
    Send(page, off);
    EXPECT_EQ(Shown(page, CPoolChemPage::kPhReading), "10.00");
}

// The cases sit on both sides of the limits: up to 10 either way is Ideal, up to 30 Normal, up to
// 99 Corrosive below zero or Scaling above it. From 100 on there is no text but N/A, and 0 carries
// a plus sign.
TEST_F(PoolChemPageTest, SaturationTexts) {
    const struct {
        int index;
        const char* text;
    } cases[] = {
        {-100, "N/A"}, {-99, "-0.99 Corrosive"}, {-31, "-0.31 Corrosive"}, {-30, "-0.30 Normal"}, {-20, "-0.20 Normal"},
        {-11, "-0.11 Normal"}, {-10, "-0.10 Ideal"}, {-1, "-0.01 Ideal"}, {0, "+0.00 Ideal"}, {10, "+0.10 Ideal"},
        {11, "+0.11 Normal"}, {30, "+0.30 Normal"}, {31, "+0.31 Scaling"}, {99, "+0.99 Scaling"}, {100, "N/A"},
        {255, "N/A"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text(CPoolChemPage::SaturationText(c.index)), c.text) << c.index;
}

TEST_F(PoolChemPageTest, InvalidReadingsAndMissingValuesFallBackToTheModel) {
    Open();
    CPoolChemPage* page = Page();
    Chemistry c;
    c.saturation = -20;
    Send(page, c);
    EXPECT_EQ(Shown(page, CPoolChemPage::kSaturation), "-0.20 Normal");

    // Byte 34 bit 7: no readings, and the last valid index stays.
    c.flags = 0x80;
    // 0x1F is 31 and would show as +0.31 Scaling, so the old text proves that the index was
    // ignored along with the readings.
    c.saturation = 0x1F;
    Send(page, c);
    EXPECT_EQ(Shown(page, CPoolChemPage::kPhReading), "--");
    EXPECT_EQ(Shown(page, CPoolChemPage::kOrpReading), "--");
    EXPECT_EQ(Shown(page, CPoolChemPage::kSaturation), "-0.20 Normal");

    // An index out of range takes status word 3; no salt byte takes status word 4.
    c.flags = 0;
    c.saturation = 120;
    c.saltUnits = 0;
    // The words are written after the earlier blocks, which had left their own values there. The
    // 10 then shows as +0.10, and 60 steps of 50 give 3000.
    model->m_statusWords[2] = 10;
    model->m_statusWords[3] = 60;
    Send(page, c);
    EXPECT_EQ(Shown(page, CPoolChemPage::kSaturation), "+0.10 Ideal");
    EXPECT_EQ(Shown(page, CPoolChemPage::kSalt), "3000");
    model->m_statusWords[2] = 300;
    // Only the model's word has changed since the last block; the new pH makes this block differ
    // from it. With 120 in the block and 300 in the word, neither source is in range.
    c.ph = 760;
    Send(page, c);
    EXPECT_EQ(Shown(page, CPoolChemPage::kSaturation), "N/A");

    // Zero values keep what the labels show; cyanuric acid shows even 0.
    c.calcium = 0;
    c.cyanuric = 0;
    c.ph = 770;
    Send(page, c);
    EXPECT_EQ(Shown(page, CPoolChemPage::kCalcium), "300");
    EXPECT_EQ(Shown(page, CPoolChemPage::kCyanuric), "0");
}

// A tank byte of 0 makes no gauge. The level shown is one less than the byte, so 7 gives 6 and 3
// gives 2.
TEST_F(PoolChemPageTest, TankGaugesComeWithTheirFirstLevel) {
    Open();
    CPoolChemPage* page = Page();
    Chemistry c;
    Send(page, c);
    EXPECT_EQ(page->GetAcidGauge(), nullptr);
    EXPECT_EQ(page->GetChlorineGauge(), nullptr);
    c.acidTank = 7;
    c.chlorineTank = 3;
    Send(page, c);
    ASSERT_NE(page->GetAcidGauge(), nullptr);
    ASSERT_NE(page->GetChlorineGauge(), nullptr);
    EXPECT_EQ(page->GetAcidGauge()->GetTotal(), 6);
    EXPECT_EQ(page->GetChlorineGauge()->GetTotal(), 7);
    // The gauges move to their level over time, so the level is read after the motion has ended.
    Settle();
    EXPECT_EQ(page->GetAcidGauge()->GetLevel(), 6);
    EXPECT_EQ(page->GetChlorineGauge()->GetLevel(), 2);
    // A level out of 1..7 leaves the gauge where it was.
    c.acidTank = 9;
    Send(page, c);
    Settle();
    EXPECT_EQ(page->GetAcidGauge()->GetLevel(), 6);

    // With a chlorinator the chlorine tank is not the chemistry controller's.
    config.equipment = CPoolChemPage::kChlorinator;
    // The new page starts without gauges and gets the same block, acid 9 and chlorine 3. The acid
    // gauge is made even though 9 is out of range, while the chlorinator keeps the other one away.
    Remodel();
    CPoolChemPage* withChlorinator = Page();
    Send(withChlorinator, c);
    EXPECT_NE(withChlorinator->GetAcidGauge(), nullptr);
    EXPECT_EQ(withChlorinator->GetChlorineGauge(), nullptr);
}

// The commands run in order on one page, so a step starts from what the one before left. The ORP
// set point goes from 655 up to 665, rounds to 660, drops to 650 and is held there. Salt starts
// with no value in the block and steps by 50.
TEST_F(PoolChemPageTest, StepsRoundAndClamp) {
    Open();
    CPoolChemPage* page = Page();
    Chemistry c;
    c.phSetPoint = 725;
    c.orpSetPoint = 655;
    c.calcium = 27;
    c.alkalinity = 800;
    c.cyanuric = 1;
    c.saltUnits = 0;
    Send(page, c);
    const struct {
        int command;
        CPoolChemPage::Label label;
        const char* shown;
    } steps[] = {
        {CPoolChemPage::kCmdPhDown, CPoolChemPage::kPhSetPoint, "7.2"},  // 7.15 to 7.10, held at 7.20
        {CPoolChemPage::kCmdPhUp, CPoolChemPage::kPhSetPoint, "7.3"},
        {CPoolChemPage::kCmdOrpUp, CPoolChemPage::kOrpSetPoint, "660"},
        {CPoolChemPage::kCmdOrpDown, CPoolChemPage::kOrpSetPoint, "650"},
        {CPoolChemPage::kCmdOrpDown, CPoolChemPage::kOrpSetPoint, "650"},
        {CPoolChemPage::kCmdCalciumDown, CPoolChemPage::kCalcium, "25"},
        {CPoolChemPage::kCmdAlkalinityUp, CPoolChemPage::kAlkalinity, "800"},
        {CPoolChemPage::kCmdCyanuricUp, CPoolChemPage::kCyanuric, "3"},
        {CPoolChemPage::kCmdCyanuricDown, CPoolChemPage::kCyanuric, "0"},
        {CPoolChemPage::kCmdSaltUp, CPoolChemPage::kSalt, "2600"},
        {CPoolChemPage::kCmdSaltUp, CPoolChemPage::kSalt, "2650"},
    };
    for (const auto& s : steps) {
        page->SendCommand(s.command);
        EXPECT_EQ(Shown(page, s.label), s.shown) << s.command;
    }
    // Four more steps from 7.3 would reach 7.7; the set point is held at 7.6.
    for (int i = 0; i < 4; ++i) page->SendCommand(CPoolChemPage::kCmdPhUp);
    EXPECT_EQ(Shown(page, CPoolChemPage::kPhSetPoint), "7.6");
}

TEST_F(PoolChemPageTest, OneSettingsRecordAfterThePause) {
    Open();
    CPoolChemPage* page = Page();
    Send(page, Chemistry{});
    const std::size_t mark = Mark();
    // Six steps of 10 take the ORP set point from 720 to 780, and six of 5 take the calcium from
    // 300 to 330. The steps come 100 ms apart, too close together for the pause to run out between
    // them.
    for (int i = 0; i < 12; ++i) {
        page->SendCommand(i % 2 ? CPoolChemPage::kCmdCalciumUp : CPoolChemPage::kCmdOrpUp);
        Idle(100);
    }
    page->SendCommand(CPoolChemPage::kCmdCalciumRelease);
    // 750 ms after the release nothing may have gone out yet. The long wait that follows shows
    // that the record is sent once and not repeated.
    Idle(750);
    EXPECT_TRUE(SentSince(mark, pool::kMsgChemistrySettings).empty());
    Idle(1);
    Idle(5000);
    const std::vector<WireRecord> sent = SentSince(mark, pool::kMsgChemistrySettings);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].senderId, 0);
    // After the leading 0 come the pH and ORP set points, calcium, alkalinity, cyanuric acid and
    // salt. Alkalinity goes before cyanuric acid here, the reverse of the status block, and salt
    // is sent as the 3400 shown, not as the 68 of the block.
    EXPECT_EQ(IntsOf(sent[0]), (std::vector<std::int32_t>{0, 740, 780, 330, 120, 45, 3400}));
}

TEST_F(PoolChemPageTest, TheUsersChangeWinsForTwelveSeconds) {
    Open();
    CPoolChemPage* page = Page();
    Send(page, Chemistry{});
    // These steps make 730 and 305, the values that must outlast the block below.
    page->SendCommand(CPoolChemPage::kCmdOrpUp);
    page->SendCommand(CPoolChemPage::kCmdCalciumUp);
    Idle(5000);
    Chemistry later;
    later.orpSetPoint = 650;
    later.calcium = 400;
    later.phSetPoint = 760;
    // Five seconds after the steps the controller's 650 and 400 are still ignored. The hold
    // applies to the values the user touched, not to the whole block.
    Send(page, later, pool::kMsgChemistry);
    EXPECT_EQ(Shown(page, CPoolChemPage::kOrpSetPoint), "730");
    EXPECT_EQ(Shown(page, CPoolChemPage::kCalcium), "305");
    EXPECT_EQ(Shown(page, CPoolChemPage::kPhSetPoint), "7.6") << "the pH set point was not touched";
    // Thirteen seconds have now passed since the steps, so the controller's values are taken
    // again.
    Idle(8000);
    later.ph = 751;
    Send(page, later, pool::kMsgChemistry);
    EXPECT_EQ(Shown(page, CPoolChemPage::kOrpSetPoint), "650");
    EXPECT_EQ(Shown(page, CPoolChemPage::kCalcium), "400");
}

}  // namespace
