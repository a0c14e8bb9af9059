/*
 * Tests the irrigation page against the fake controller, from the records it receives to the text
 * and buttons it shows and the requests it sends. The fixture has the page on screen before a test
 * starts; the tests then deliver status replies, send button commands or move the clock. Status()
 * is asked for again at each use, because a side bar command replaces the view and a kept pointer
 * would dangle.
 */
#include <string>

#include "brevant/pages/irrigation/irrigationhistoryview.h"
#include "brevant/pages/irrigation/irrigationmessages.h"
#include "brevant/pages/irrigation/irrigationpage.h"
#include "brevant/pages/irrigation/irrigationstatusview.h"
#include "brevant/pages/irrigation/irrigationtile.h"
#include "brevant/pages/irrigation/tests/irrigationpagefixture.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/sidebar.h"
#include "brevant/ui/textlabel.h"

namespace {

using irrigationtest::Ints;
using irrigationtest::IntsOf;
using irrigationtest::IrrigationPageTest;
using qmtest::WireRecord;

TEST_F(IrrigationPageTest, ThePageShowsTheStatusViewAndAsksForMapAndStatus) {
    CMainTab* tab = bar->FindTab(CIrrigationTile::kType);
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->GetItemCount(), 1);
    EXPECT_EQ(page->GetPageTypeId(), 5008);
    ASSERT_NE(Status(), nullptr);
    EXPECT_EQ(Status()->GetScreenRect(), page->GetScreenRect());
    // The wait has to succeed before back() is used, which must not be called on an empty list.
    // Each request carries the id of the object that takes the reply: the map for its percentages,
    // the view for its status.
    ASSERT_TRUE(controller.WaitForRecord(irrigation::kMsgSeasonalMap));
    EXPECT_EQ(Received(irrigation::kMsgSeasonalMap).back().senderId, page->GetSeasonalMap().ID());
    ASSERT_TRUE(controller.WaitForRecord(irrigation::kMsgStatus));
    EXPECT_EQ(Received(irrigation::kMsgStatus).back().senderId, Status()->ID());

    CSideBar* side = page->GetSideBar();
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->GetButtonCount(), 3);
    EXPECT_EQ(side->GetWidth(), CIrrigationPage::kSideBarWidth);
    EXPECT_EQ(side->GetSelectedIndex(), 0);
}

TEST_F(IrrigationPageTest, StatusRepliesSetTheTextAndTheModeButtons) {
    // The first integer is the state, the third the seconds left and the fourth the rain sensor.
    // 125 seconds read as 2 minutes and 5 seconds, and below a minute the minutes are left out.
    // The sensor line is missing while a zone waters, as the row with 125 shows.
    const struct {
        std::initializer_list<int> ints;
        const char* zone;
        const char* text;
        const char* buttons;
    } cases[] = {
        {{0, 0, 0, 0}, "Lawn", "All Zones Off", "-- -- -- "},
        {{1, 0, 0, 1}, "Lawn", "All Zones Off\nRain Sensor Active", "-E -E SE "},
        {{3, 0, 125, 1}, "Lawn", "Lawn Watering\n2 Minutes, 5 Sec Remaining", "-E SE -E "},
        {{2, 0, 30, 0}, "Beds", "Beds Watering\n30 Seconds Remaining", "SE -E -E "},
        {{9, 0, 0, 0}, nullptr, "All Zones Off", "SE -E -E "},  // an unknown state keeps the buttons
        {{0}, nullptr, "All Zones Off", "-- -- -- "},                // only the state reads
    };
    // The rows run in order on one view. The buttons expected for state 9 are those that state 2
    // left behind, so the two rows must stay together.
    for (const auto& c : cases) {
        DeliverStatus(c.ints, c.zone);
        EXPECT_EQ(std::string(static_cast<const char*>(Status()->GetStatusLabel()->GetText())), c.text);
        EXPECT_EQ(Buttons(), c.buttons) << c.text;
    }
}

TEST_F(IrrigationPageTest, AStatusReplyWithoutItsStateIsIgnored) {
    // Gives the view a text and a selected button that differ from its idle state, so that a
    // wrongly accepted reply would show.
    DeliverStatus({3, 0, 125, 1}, "Lawn");
    const CQMString shown = Status()->GetStatusLabel()->GetText();
    // The marker travels in the same frame behind the empty reply. Once it is done, the panel has
    // already passed the reply, and the checks below cannot run too early.
    irrigationtest::Catcher mark(server, 99);
    controller.SendNow(qmtest::Frame({{Status()->ID(), irrigation::kMsgStatusReply, {}},
                                      Ints(mark.ID(), irrigationtest::Catcher::kAnswer, {99})}));
    ASSERT_TRUE(PumpUntil([&] { return mark.done; }));
    EXPECT_TRUE(Status()->GetStatusLabel()->GetText() == shown);
    EXPECT_EQ(Buttons(), "-E SE -E ");
}

TEST_F(IrrigationPageTest, ModeButtonsSendTheirCommandsFromSenderZero) {
    const struct {
        int command;
        std::int16_t id;
        std::vector<std::int32_t> ints;
        const char* buttons;
    } cases[] = {
        {1000, irrigation::kMsgRunProgram, {}, "SE -E -E "},
        {1001, irrigation::kMsgManualRun, {0, 0}, "-E SE -E "},
        {1002, irrigation::kMsgOff, {}, "-E -E SE "},
    };
    for (const auto& c : cases) {
        Status()->GetModeButton(c.command)->SendCommand(c.command);
        // The buttons change with the command itself, with no status reply delivered: the pressed
        // one becomes selected and disabled, the other two can be pressed.
        EXPECT_EQ(Buttons(), c.buttons);
        WireRecord sent;
        ASSERT_TRUE(controller.WaitForRecord(c.id, &sent)) << c.command;
        // The commands carry no sink id, unlike the status request, which is sent under the view's
        // own id.
        EXPECT_EQ(sent.senderId, 0);
        EXPECT_EQ(IntsOf(sent), c.ints);
    }
}

TEST_F(IrrigationPageTest, TheSideBarRebuildsTheShownViewWithoutASlide) {
    CSideBar* side = page->GetSideBar();
    // The status view is a message sink: a new one takes the next sink id, not the one just freed.
    const std::int16_t first = Status()->ID();
    // The first button is still selected, so this asks for the view already shown. It is rebuilt
    // in place, which is why the call needs no Animated around it.
    page->SendCommand(CIrrigationPage::kCmdSideBar);
    ASSERT_NE(Status(), nullptr);
    EXPECT_NE(Status()->ID(), first);
    EXPECT_EQ(page->GetCurrentIndex(), 0);

    for (int index : {1, 2}) {
        // The page takes the side bar's selection when the command arrives, so the selection has
        // to come first.
        side->Select(index, 0);
        Animated([&] { page->SendCommand(CIrrigationPage::kCmdSideBar); });
        EXPECT_EQ(page->GetCurrentIndex(), index);
    }
    EXPECT_NE(dynamic_cast<CIrrigationHistoryView*>(page->GetCurrentView()), nullptr);
    side->Select(0, 0);
    Animated([&] { page->SendCommand(CIrrigationPage::kCmdSideBar); });
    EXPECT_NE(Status(), nullptr);
    EXPECT_EQ(page->GetCurrentIndex(), 0);
    page->SendCommand(1001);  // other commands stop at the page
    EXPECT_NE(Status(), nullptr);
}

TEST_F(IrrigationPageTest, StatusAndZonesAreAskedForEverySecond) {
    for (std::int16_t id : {irrigation::kMsgStatus, irrigation::kMsgManualZones})
        ASSERT_TRUE(controller.WaitForRecord(id)) << "at once";
    // 110 steps of 10 ms pass the one-second mark. Each step needs its own idle call, since moving
    // the clock alone does not run the panel's timed work.
    for (int t = 0; t < 1100; t += 10) {
        clock.Advance(10);
        wnd->OnIdle(0);
    }
    for (std::int16_t id : {irrigation::kMsgStatus, irrigation::kMsgManualZones})
        EXPECT_TRUE(controller.WaitForRecord(id)) << "a second later";
}

}  // namespace
