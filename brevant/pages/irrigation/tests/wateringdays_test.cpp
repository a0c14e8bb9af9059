/*
 * Tests the watering days editor: how a code appears as a radio choice with its buttons, how
 * clicks build a code, and when that code is sent. The editor works on the controller object in
 * the tab's list, and the dirty flag lives there too, so an unsent edit outlasts the window that
 * made it. A timer sends the code while the flag is set, and only a reply clears it. Broadcast
 * notices change code and display without setting the flag.
 */
#include <string>

#include "brevant/pages/irrigation/irrigationcontroller.h"
#include "brevant/pages/irrigation/tests/schedulefixture.h"
#include "brevant/pages/irrigation/wateringdayswnd.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/qmradio.h"
#include "common/listitemat.h"

namespace {

using irrigationtest::Ints;
using irrigationtest::IntsOf;
using Ints32 = std::vector<std::int32_t>;

class WateringDaysTest : public irrigationtest::ScheduleTest {
protected:
    CWateringDaysWnd* Days() const { return Schedule()->GetWateringDaysWnd(); }
    // The first controller the fixture serves, with id 7, taken from the tab's list and so the
    // very object the editor changes.
    CIrrigationController& Front() {
        return *GetListItemAt<CIrrigationController>(CIrrigationTile::Instance()->GetControllers(), 0);
    }
    // The radio's index, then the shown buttons with S where selected: "1 S------" is Monday
    // of the weekdays.
    std::string Shown() const {
        std::string s = std::to_string(Days()->GetRadio()->GetSelection()) + " ";
        // Hidden buttons add nothing, so the length tells which group is showing: two for even and
        // odd, four for skip days, seven for weekdays.
        auto add = [&](CQMPushButton* b) {
            if (b->IsShown()) s += b->IsSelected() ? 'S' : '-';
        };
        for (int i = 0; i < CWateringDaysWnd::kSkipCount; ++i) add(Days()->GetSkipButton(i));
        add(Days()->GetEvenButton());
        add(Days()->GetOddButton());
        for (int d = 0; d < CWateringDaysWnd::kDayCount; ++d) add(Days()->GetDayButton(d));
        return s;
    }
    void ChooseKind(int kind) { Days()->GetRadio()->GetButton(kind)->Click(); }
    void Notify(int id, int code) { DeliverToPanel(Ints(kBroadcastSender, irrigation::kMsgWateringDays, {id, code})); }
};

TEST_F(WateringDaysTest, CodesShowAsTheirRuleAndButtons) {
    EXPECT_EQ(Shown(), "1 S------");
    // Unknown modes show "Skip Days" and change nothing until a control is touched.
    for (int code : {0, 9}) {
        Notify(7, code);
        EXPECT_EQ(Shown(), "3 S---") << code;
        EXPECT_EQ(Front().GetWateringDays(), code);
    }
    // The low 16 bits select the rule, and the weekdays start at bit 16 with Monday. In 0x500001
    // the day part 0x50 has bits 4 and 6 set, Friday and Sunday, hence "----S-S". All seven days
    // count as every day, radio index 2.
    const struct {
        int code;
        const char* shown;
    } cases[] = {
        {0x10001, "1 S------"}, {0x7F0001, "2 SSSSSSS"}, {0x500001, "1 ----S-S"}, {0x2, "0 S-"},
        {0x3, "0 -S"},          {0x4, "3 S---"},         {0x6, "3 --S-"},        {0x7, "3 ---S"},
    };
    for (const auto& c : cases) {
        Notify(7, c.code);
        EXPECT_EQ(Shown(), c.shown) << std::hex << c.code;
    }
    EXPECT_FALSE(Front().IsDirty());
    Notify(8, 0x3);  // another controller's
    EXPECT_EQ(Shown(), "3 ---S");
}

TEST_F(WateringDaysTest, ChoicesBuildTheCodeAndMoveTheRadioBetweenWeekRules) {
    ChooseKind(CWateringDaysWnd::kEveryDay);
    EXPECT_EQ(Front().GetWateringDays(), 0x7F0001);
    EXPECT_EQ(Shown(), "2 SSSSSSS");
    // Sunday is bit 6 of the day part: 0x7F without 0x40 is 0x3F. With a day missing the radio
    // falls back to days of the week.
    Days()->GetDayButton(6)->Click();  // Sunday off
    EXPECT_EQ(Front().GetWateringDays(), 0x3F0001);
    EXPECT_EQ(Shown(), "1 SSSSSS-");

    ChooseKind(CWateringDaysWnd::kDaysOfWeek);
    // Choosing this rule starts with no day set. Adding the seventh day below moves the radio on
    // to every day.
    EXPECT_EQ(Front().GetWateringDays(), 0x1);
    for (int d = 0; d < CWateringDaysWnd::kDayCount; ++d) Days()->GetDayButton(d)->Click();
    EXPECT_EQ(Front().GetWateringDays(), 0x7F0001);
    EXPECT_EQ(Days()->GetRadio()->GetSelection(), CWateringDaysWnd::kEveryDay);

    ChooseKind(CWateringDaysWnd::kDaysInMonth);
    EXPECT_EQ(Front().GetWateringDays(), 0x2);
    EXPECT_EQ(Shown(), "0 S-");
    Days()->GetOddButton()->Click();
    EXPECT_EQ(Front().GetWateringDays(), 0x3);
    EXPECT_EQ(Shown(), "0 -S");

    ChooseKind(CWateringDaysWnd::kSkipDays);
    EXPECT_EQ(Front().GetWateringDays(), 0x4);
    // The skip buttons count up from 0x4, so index 2 gives 0x6.
    Days()->GetSkipButton(2)->Click();
    EXPECT_EQ(Front().GetWateringDays(), 0x6);
    EXPECT_EQ(Shown(), "3 --S-");
    Days()->GetSkipButton(2)->Click();  // a second tap keeps it chosen
    EXPECT_EQ(Front().GetWateringDays(), 0x6);
    EXPECT_TRUE(Front().IsDirty());
}

TEST_F(WateringDaysTest, TheTimerSendsWhileDirtyAndClearsOnlyOnAReply) {
    answerStores = false;
    const std::size_t lost = Mark();
    ChooseKind(CWateringDaysWnd::kDaysInMonth);
    {
        // No reply comes to these stores. The ticker keeps the fake clock moving while the editor
        // waits for one, so the wait can end.
        servertest::ClockTicker ticker(clock, 100);
        Idle(2100);
    }
    // Only that something was sent is checked, since the number of tries depends on how the waits
    // fall.
    EXPECT_FALSE(SentSince(lost, irrigation::kMsgWateringDays).empty());
    EXPECT_TRUE(Front().IsDirty());

    answerStores = true;
    const std::size_t mark = Mark();
    Idle(2100);
    EXPECT_FALSE(Front().IsDirty());
    const auto sent = SentSince(mark, irrigation::kMsgWateringDays);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(IntsOf(sent[0]), (Ints32{7, 0x2}));
    const std::size_t later = Mark();
    Idle(2100);
    // Once the flag is cleared the timer has nothing to send.
    EXPECT_TRUE(SentSince(later, irrigation::kMsgWateringDays).empty());
}

TEST_F(WateringDaysTest, AnEditLeftUnsentGoesOutFromTheNextEditorAfterItsFirstSecond) {
    ChooseKind(CWateringDaysWnd::kDaysInMonth);  // 0x2, before any tick could send it
    ShowTab(1001);
    EXPECT_TRUE(Front().IsDirty());
    // The next editor of Front, made now (the slide to its tab would move the clock on).
    CQMWindow* back = Schedule();
    back->AddChild(new CWateringDaysWnd(back, {0, 0, 600, 110}, Front()));
    const std::size_t mark = Mark();
    // The new editor's first second is not over, so nothing may go out yet. The further 1200 ms
    // bring its timer round, and the edit is sent once.
    Idle(900);
    EXPECT_TRUE(SentSince(mark, irrigation::kMsgWateringDays).empty());
    Idle(1200);
    const auto sent = SentSince(mark, irrigation::kMsgWateringDays);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(IntsOf(sent[0]), (Ints32{7, 0x2}));
    EXPECT_FALSE(Front().IsDirty());
}

}  // namespace
