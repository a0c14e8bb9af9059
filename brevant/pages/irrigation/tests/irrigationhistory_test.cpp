/*
 * Tests the irrigation history page against a fake controller, with the clock fixed at noon so
 * that spans can be written as minutes ago. Reply builds a history record in wire order, Deliver
 * feeds it to the panel, and the tests then look at the tracks, the parsed history, the scroll bar
 * or the painted pixels. Requests reads back what the view asked for. Several tests cut records
 * short or give false counts, to pin down how much of a damaged reply is kept.
 */
#include <string>
#include <vector>

#include "brevant/frame/tests/timelinefixture.h"
#include "brevant/frame/timestateseries.h"
#include "brevant/frame/timetrack.h"
#include "brevant/frame/timezoom.h"
#include "brevant/pages/irrigation/irrigationhistoryview.h"
#include "brevant/pages/irrigation/tests/irrigationpagefixture.h"
#include "brevant/ui/qmscrollbar.h"
#include "brevant/ui/sidebar.h"
#include "brevant/ui/theme.h"

namespace {

using irrigationtest::IntsOf;
using qmtest::WireRecord;

using irrigationtest::Text;

// A span of a zone or, with a state, of a controller.
struct Span {
    // Both ends count back from now, so the start is the larger number: {300, 200} runs from 7:00
    // AM to 8:40 AM.
    int startMinutesAgo;
    int endMinutesAgo;
    int state = 0;
};
struct Row {
    const char* name;
    std::vector<Span> spans;
};

// Opens the page on its history view before each test. SetUp stops the test if that view did not
// appear, since the helpers use View() without checking it.
class HistoryTest : public irrigationtest::IrrigationPageTest {
protected:
    void SetUp() override {
        now.SetRaw(2026, 6, 0, 15, 12, 0, 0, 0);
        // The clock is set before the base SetUp, so whatever that starts already sees the same
        // noon that Ago counts from.
        clock.SetLocalTime(now.GetSystemTime());
        IrrigationPageTest::SetUp();
        page->GetSideBar()->Select(CIrrigationPage::kHistory, 0);
        Animated([&] { page->SendCommand(CIrrigationPage::kCmdSideBar); });
        ASSERT_NE(View(), nullptr);
    }
    CIrrigationHistoryView* View() const { return dynamic_cast<CIrrigationHistoryView*>(page->GetCurrentView()); }
    CQMTime Ago(int minutes) const {
        CQMTime t = now;
        t.AddMinutes(-minutes);
        return t;
    }
    // Controllers come first, then zones, each list led by its count. A controller span carries a
    // state after its two times and a zone span does not, so Span::state is ignored for zones. The
    // record is addressed to the view's own ID.
    CQMMSG Reply(const std::vector<Row>& controllers, const std::vector<Row>& zones) const {
        CQMMSG reply(View()->ID(), irrigation::kMsgHistoryReply);
        reply.PutInt(static_cast<int>(controllers.size()));
        for (const Row& c : controllers) {
            reply.PutString(CQMString(c.name));
            reply.PutInt(static_cast<int>(c.spans.size()));
            for (const Span& s : c.spans) {
                reply.PutPackedTime(Ago(s.startMinutesAgo));
                reply.PutPackedTime(Ago(s.endMinutesAgo));
                reply.PutInt(s.state);
            }
        }
        reply.PutInt(static_cast<int>(zones.size()));
        for (const Row& z : zones) {
            reply.PutString(CQMString(z.name));
            reply.PutInt(static_cast<int>(z.spans.size()));
            for (const Span& s : z.spans) {
                reply.PutPackedTime(Ago(s.startMinutesAgo));
                reply.PutPackedTime(Ago(s.endMinutesAgo));
            }
        }
        return reply;
    }
    void Deliver(CQMMSG& reply) { DeliverToPanel(WireRecord::From(reply)); }
    std::vector<std::string> Tracks() const {
        std::vector<std::string> names;
        for (int i = 0; i < View()->GetTrackCount(); ++i) names.push_back(Text(View()->GetTrack(i)->GetEntry().GetText()));
        return names;
    }
    // The 12049 requests since the mark, as their start and end.
    std::vector<std::pair<CQMTime, CQMTime>> Requests(std::size_t mark) {
        // This reads what has arrived so far and does not wait, so a test calls WaitForRecord
        // first.
        std::vector<std::pair<CQMTime, CQMTime>> found;
        const auto all = controller.Received();
        for (std::size_t i = mark; i < all.size(); ++i) {
            if (all[i].messageId != irrigation::kMsgHistory) continue;
            CQMMSG record(all[i].senderId, all[i].messageId);
            // The received bytes are put into a fresh record and the read position set back to the
            // start, so that the record's own readers can decode the times.
            record.PutData(all[i].data.data(), static_cast<int>(all[i].data.size()));
            record.SetDataSize(static_cast<int>(all[i].data.size()));
            record.ResetRead();
            int minusOne = 0;
            CQMTime start;
            CQMTime end;
            EXPECT_TRUE(record.GetInt(&minusOne) && record.GetTime(start) && record.GetTime(end));
            EXPECT_EQ(minusOne, -1);
            EXPECT_EQ(all[i].senderId, View()->ID());
            found.push_back({start, end});
        }
        return found;
    }

    CQMTime now;
};

TEST_F(HistoryTest, TheViewAsksForItsRangeAndSpinsUntilTheReply) {
    ASSERT_TRUE(controller.WaitForRecord(irrigation::kMsgHistory));
    const auto asked = Requests(0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].first == View()->GetLoadedStart());
    EXPECT_TRUE(asked[0].second == View()->GetLoadedEnd());
    EXPECT_TRUE(View()->IsBusy());
    EXPECT_EQ(View()->GetLabelColumnWidth(), 100);

    // Three spans go in, with states 2, 4 and 0. The view has tracks for states 0 to 3, so the
    // middle span has nowhere to go and the counts below add up to two.
    CQMMSG reply = Reply({{"Front", {{300, 200, 2}, {200, 100, 4}, {100, 50, 0}}}}, {});
    Deliver(reply);
    EXPECT_FALSE(View()->IsBusy());
    EXPECT_EQ(Tracks(), (std::vector<std::string>{"Not Ready", "Off", "Run Program", "Manual"}));
    EXPECT_EQ(View()->GetScrollBar(), nullptr);
    const auto& front = *View()->GetHistory().controllers.at(0);
    EXPECT_EQ(front.GetSeries(CControllerHistory::kStates - 2)->GetCount(), 1);  // run program
    EXPECT_EQ(front.GetSeries(0)->GetCount(), 1);
    EXPECT_EQ(front.GetSeries(1)->GetCount() + front.GetSeries(3)->GetCount(), 0);  // state 4 left out
    for (int row = 0; row < 5; ++row) EXPECT_EQ(View()->GetRowRect(row).y, 28 * row + 2);
}

TEST_F(HistoryTest, ManyZonesScrollAndTheRainRowFollowsEachReply) {
    std::vector<Row> zones;
    // The names differ in case from test to test ("rain", "Rain", "RAIN"), which shows that the
    // rain zone is found whatever its case.
    for (int i = 0; i < 20; ++i) zones.push_back({i == 7 ? "rain" : "Zone", {{120, 60}}});
    CQMMSG many = Reply({{"Front", {}}}, zones);
    Deliver(many);
    // The rain row is an index into the zones, not a row on screen.
    EXPECT_EQ(View()->GetRainRow(), 7);
    // The scroll bar is expected because the content is taller than the plot, so this is checked
    // first.
    ASSERT_LT(View()->GetPlotHeight(), 700);
    // Five rows stand above the zones: (5 + 20) * 28 = 700.
    EXPECT_EQ(View()->GetContentHeight(), 700);
    CQMScrollBar* bar = View()->GetScrollBar();
    ASSERT_NE(bar, nullptr);
    // A bar 33 wide that starts 48 from the right edge leaves 15 pixels beside it.
    EXPECT_EQ(bar->GetLeft(), View()->GetWidth() - 48);
    EXPECT_EQ(bar->GetWidth(), 33);
    EXPECT_EQ(bar->GetPosition(), 0);
    // Four state tracks and twenty zones.
    EXPECT_EQ(View()->GetTrackCount(), 24);

    CQMMSG other = Reply({}, {{"Rain", {}}, {"Beds", {}}});
    Deliver(other);
    EXPECT_EQ(View()->GetRainRow(), 0);
    EXPECT_EQ(View()->GetScrollBar(), nullptr);
    // Seven rows need just 196 pixels, and the content height is then the plot height.
    EXPECT_EQ(View()->GetContentHeight(), View()->GetPlotHeight());
    CQMMSG none = Reply({}, {{"Lawn", {}}});
    Deliver(none);
    // A reply with no rain zone must clear the index left by the one before.
    EXPECT_EQ(View()->GetRainRow(), -1);
}

TEST_F(HistoryTest, AShortReplyKeepsWhatWasReadAndTheRowsAsTheyWere) {
    CQMMSG whole = Reply({{"Front", {}}}, {{"Lawn", {{120, 60}}}});
    Deliver(whole);
    const std::vector<std::string> shown = Tracks();
    // The first reply ended the wait, so the view is made busy again to show that a short reply
    // does not end it.
    View()->SetBusy(1);

    CQMMSG reply = Reply({{"Front", {{90, 80, 2}}}}, {{"Beds", {{120, 60}, {50, 40}}}, {"Hedge", {}}});
    std::vector<std::uint8_t> bytes(reply.Data(), reply.Data() + reply.DataSize());
    // The cut removes Hedge completely and leaves Beds with one whole span and part of another.
    bytes.resize(bytes.size() - 4 - 8 - 4 - 6);  // into the second span of Beds
    DeliverToPanel({View()->ID(), irrigation::kMsgHistoryReply, bytes});
    const CIrrigationHistory& history = View()->GetHistory();
    ASSERT_EQ(history.ZoneCount(), 1);
    EXPECT_EQ(history.zones[0]->GetCount(), 1);  // the span read whole
    // The controller part came before the cut, so its span in state 2 is there.
    EXPECT_EQ(history.controllers.at(0)->GetSeries(2)->GetCount(), 1);
    // The parsed history already holds Beds, while the tracks still carry the names from the whole
    // reply.
    EXPECT_EQ(Tracks(), shown);
    EXPECT_TRUE(View()->IsBusy());
}

TEST_F(HistoryTest, AReplyCutAfterTheRainZonesNameMarksNoRow) {
    CQMMSG reply = Reply({}, {{"Lawn", {}}, {"RAIN", {}}});
    std::vector<std::uint8_t> bytes(reply.Data(), reply.Data() + reply.DataSize());
    // The name RAIN still arrives, but without its span count the zone is not added. A rain row of
    // 1 would then point past the single zone that was read.
    bytes.resize(bytes.size() - 4);  // the rain zone's span count
    DeliverToPanel({View()->ID(), irrigation::kMsgHistoryReply, bytes});
    const CIrrigationHistory& history = View()->GetHistory();
    ASSERT_EQ(history.ZoneCount(), 1);
    EXPECT_EQ(history.rainRow, -1);
}

TEST_F(HistoryTest, CountsBeyondTheBytesMakeNothingTheyCannotHold) {
    // Each case stops right after a huge count with no data behind it. The last two numbers are
    // the controllers and zones that had been begun by then and are kept.
    const struct {
        const char* what;
        std::vector<int> ints;
        int controllers;
        int zones;
    } cases[] = {
        {"controllers", {0x7FFFFFFF}, 0, 0},
        {"state spans", {1, 0, 0x7FFFFFFF}, 1, 0},
        {"zones", {0, 0x40000000}, 0, 0},
        {"zone spans", {0, 1, 0, 0x10000000}, 0, 1},
    };
    for (const auto& c : cases) {
        CQMMSG record(0, irrigation::kMsgHistoryReply);
        // For "zone spans" the ints read as no controllers, one zone, its empty name and
        // 0x10000000 spans: Read fails, and the zone stays with no spans.
        for (int v : c.ints) record.PutInt(v);  // a 0 in a name's place is an empty name
        CIrrigationHistory history;
        EXPECT_FALSE(history.Read(&record)) << c.what;
        EXPECT_EQ(static_cast<int>(history.controllers.size()), c.controllers) << c.what;
        EXPECT_EQ(history.ZoneCount(), c.zones) << c.what;
        if (c.zones) {
            EXPECT_EQ(history.zones[0]->GetCount(), 0) << c.what;
        }
    }
}

TEST_F(HistoryTest, ZoneSpansAreDrawnInTheirRowsAndTheRainRowStandsOut) {
    CQMMSG reply = Reply({}, {{"Lawn", {{240, 120}}}, {"Beds", {{240, 120}}}, {"RAIN", {{240, 120}}}});
    Deliver(reply);
    PaintScreen();
    CIrrigationHistoryView* view = View();
    // The spans run from 240 to 120 minutes ago, so 180 falls inside and 60 after the end.
    const int inside = view->TimeToX(Ago(180));
    const int outside = view->TimeToX(Ago(60));
    const COLORREF colours[] = {CTheme::CurrentColour(13), CTheme::CurrentColour(14), CTheme::CurrentColour(73)};
    for (int i = 0; i < 3; ++i) {
        // Zones start at row 5, and 14 is half a row: the first zone is sampled at y 154, the
        // third at 210.
        const int y = (5 + i) * 28 + 14;
        EXPECT_EQ(ScreenAt(view->ToScreenX(inside), view->ToScreenY(y)), ToRGB565(colours[i])) << i;
        // The second sample makes sure that the span is coloured and not the whole row.
        EXPECT_NE(ScreenAt(view->ToScreenX(outside), view->ToScreenY(y)), ToRGB565(colours[i])) << i;
    }
    // Row 7 on screen is 5 + 2, the third zone.
    EXPECT_EQ(view->RowColour(7), colours[2]);
}

TEST_F(HistoryTest, CursorReadoutsNameTheSpanAndKeepToTheRoomySide) {
    // The font has just the characters that the readouts need: digits, separators and the letters
    // of AM and PM.
    timelinetest::TestFont font(root, 18, 4, u"0123456789/:- APM");
    CQMMSG reply = Reply({}, {{"Lawn", {{600, 540}}}, {"Beds", {{600, 300}}}});
    Deliver(reply);
    CIrrigationHistoryView* view = View();
    const CTimeRangeTable& beds = *view->GetHistory().zones[1];
    // Noon less 600 minutes is 2:00 AM, and less 300 is 7:00 AM. The readout gives the whole span,
    // not the moment under the cursor.
    const std::string expected = Text(CQMString(u"6/15 2:00:00 AM - 6/15 7:00:00 AM"));
    EXPECT_EQ(Text(view->ReadoutAt(beds, view->TimeToX(Ago(400)))), expected);
    // 200 minutes ago is after Beds ended, so there is nothing to name.
    EXPECT_EQ(Text(view->ReadoutAt(beds, view->TimeToX(Ago(200)))), "");

    CDIBDC image(view->GetWidth(), view->GetHeight());
    // At 570 minutes ago both zones were running, so two boxes are expected; at 400 just Beds was.
    for (int minutesAgo : {570, 400}) {
        const int x = view->TimeToX(Ago(minutesAgo));
        std::vector<CQMRect> boxes;
        view->DrawCursorValues(&image, x, 0, boxes, 0, view->GetHeight() - 1);
        ASSERT_EQ(boxes.size(), minutesAgo == 570 ? 2u : 1u) << minutesAgo;
        for (const CQMRect& box : boxes) {
            EXPECT_EQ(box.height, 28);
            // Right of the middle the box ends 10 pixels before the cursor, otherwise it starts 10
            // pixels after it, so it opens towards the wider side.
            if (x > view->GetWidth() / 2)
                EXPECT_EQ(box.x + box.width, x - 10) << minutesAgo;
            else
                EXPECT_EQ(box.x, x + 10) << minutesAgo;
        }
        // Beds is the last zone with a span at either moment, so the last box sits on its row, at
        // y 168.
        EXPECT_EQ(boxes.back().y, (5 + 1) * 28);
    }
}

TEST_F(HistoryTest, RangesInsideTheLoadedOneRepaintWithoutAskingAndOthersAskAgain) {
    CQMMSG reply = Reply({}, {});
    // The empty reply ends the first wait, so that IsBusy below speaks for the new ranges alone.
    Deliver(reply);
    // The opening request must have arrived before the mark is taken, or it would be counted among
    // the later ones.
    ASSERT_TRUE(controller.WaitForRecord(irrigation::kMsgHistory));
    const std::size_t mark = controller.Received().size();
    Animated([&] { View()->ShowRange(Ago(600), Ago(300)); });
    View()->OnRangeRequested(Ago(500), Ago(400));
    EXPECT_FALSE(View()->IsBusy());

    const CQMTime earlier = View()->GetLoadedStart();
    // An hour before the loaded start is enough to leave the loaded range, although most of the
    // new range may lie within it.
    CQMTime from = earlier;
    from.AddMinutes(-60);
    View()->OnRangeRequested(from, Ago(0));
    EXPECT_TRUE(View()->IsBusy());
    ASSERT_TRUE(controller.WaitForRecord(irrigation::kMsgHistory));
    const auto asked = Requests(mark);
    // One request since the mark also shows that the two inner ranges sent none.
    ASSERT_EQ(asked.size(), 1u);
    // The view asks for exactly the range it was given, not just the missing hour.
    EXPECT_TRUE(asked[0].first == from);
    EXPECT_TRUE(asked[0].second == Ago(0));
}

}  // namespace
