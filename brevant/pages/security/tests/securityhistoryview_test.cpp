// The security history: the zone names asked once, the history asked for the page's window, the
// rows of a reply and their scroll bar, the bars of the state tracks and the cursor readouts.
#include "brevant/core/timerangetable.h"
#include "brevant/frame/timezoom.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/pages/security/securityhistoryview.h"
#include "brevant/pages/security/securitynamelist.h"
#include "brevant/pages/security/tests/securitypagefixture.h"
#include "brevant/ui/qmscrollbar.h"

namespace {

using securitytest::kPartition;
using securitytest::kSystem;
using securitytest::SecurityPageTest;
using qmtest::WireRecord;

// All times in these tests fall on one day, the 3/14 that RangeText prints further down, and
// differ in hour and minute alone, so spans can be read as plain clock times.
CQMTime At(int hour, int minute) {
    CQMTime t;
    t.SetRaw(2026, 3, 6, 14, hour, minute, 0, 0);
    return t;
}

struct ZoneSpans {
    int id;
    std::vector<std::pair<CQMTime, CQMTime>> spans;
};

// A 1077 for the view: the states, one event and the zones' spans, less cut bytes at the end.
WireRecord History(std::int16_t sender, const std::vector<std::pair<CQMTime, int>>& states,
                   const std::vector<ZoneSpans>& zones, int cut = 0) {
    // The fields go out in the order the view reads them: a count and the state records, a count
    // of one and the event, then a count and the zones, with a span count in front of each zone's
    // spans. A change of order here breaks the reading of all that follows.
    CQMMSG reply(sender, CSecurityHistoryView::kMsgHistory);
    reply.PutInt(static_cast<int>(states.size()));
    for (const auto& [time, bits] : states) {
        reply.PutPackedTime(time);
        reply.PutShort(static_cast<std::int16_t>(bits));
    }
    reply.PutInt(1);
    reply.PutPackedTime(At(8, 0));
    reply.PutShort(1);
    reply.PutString(CQMString("Event"));
    reply.PutInt(static_cast<int>(zones.size()));
    for (const ZoneSpans& zone : zones) {
        reply.PutInt(zone.id);
        reply.PutInt(static_cast<int>(zone.spans.size()));
        for (const auto& [start, end] : zone.spans) {
            reply.PutPackedTime(start);
            reply.PutPackedTime(end);
        }
    }
    WireRecord record = WireRecord::From(reply);
    // The counts are written before the cut, so a shortened record announces more than its bytes
    // hold. The cut must not exceed the record's size: the subtraction is unsigned and would wrap
    // to a huge length.
    record.data.resize(record.data.size() - static_cast<std::size_t>(cut));
    return record;
}

// A 1023 naming the zones, less cut bytes at the end.
WireRecord Names(std::int16_t sender, const std::vector<std::pair<int, const char*>>& zones, int cut = 0) {
    CQMMSG reply(sender, CSecurityNameList::kMsgNames);
    reply.PutInt(1);
    reply.PutInt(1);
    reply.PutString(CQMString("Panel"));
    reply.PutInt(static_cast<int>(zones.size()));
    for (const auto& [id, name] : zones) {
        reply.PutInt(id);
        reply.PutString(CQMString(name));
    }
    WireRecord record = WireRecord::From(reply);
    // The last zone's name stands at the tail, so a small cut damages that name and leaves the
    // counts and the earlier zones whole.
    record.data.resize(record.data.size() - static_cast<std::size_t>(cut));
    return record;
}

// Starts each test with the House page on its history view. Histories and name lists are then
// delivered by hand, so a test decides when they arrive and in what order.
class SecurityHistoryTest : public SecurityPageTest {
protected:
    void SetUp() override {
        SecurityPageTest::SetUp();
        OpenHouse();
        ASSERT_NE(page, nullptr);
        // Taken before the view is made, so that the requests it sends on opening count as sent
        // since the mark.
        mark = Mark();
        Choose(CSecurityPage::kHistory);
        view = dynamic_cast<CSecurityHistoryView*>(page->GetView()->GetFirstChild());
        ASSERT_NE(view, nullptr);
    }
    // The record's sender id picks the receiver: view->GetSinkID() for a history, the name list's
    // ID() for names. DeliverToPanel returns after the mark record sent behind has been read, so a
    // test may check the result at once.
    void DeliverHistory(const WireRecord& record) { DeliverToPanel(record); }
    void DeliverNames(const WireRecord& record) { DeliverToPanel(record); }
    std::vector<CQMString> RowNames() const {
        std::vector<CQMString> names;
        for (int i = 0; i < view->GetZoneRowCount(); ++i) names.push_back(view->GetZoneRow(i)->GetName());
        return names;
    }

    CSecurityHistoryView* view = nullptr;
    std::size_t mark = 0;
};

TEST_F(SecurityHistoryTest, TheViewAsksTheNamesOnceAndTheHistoryOfThePagesWindow) {
    const auto names = SentSince(mark, CSecurityNameList::kMsgRequest);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].senderId, view->GetNames()->ID());
    EXPECT_EQ(securitytest::IntAt(names[0].data, 0), kSystem);

    const auto asked = SentSince(mark, CSecurityHistoryView::kMsgRequest);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].senderId, view->GetSinkID());
    // The expected request is built with the same writer and compared as bytes, which pins the
    // order partition, start, end. The getters also fill start and end, which the range checks
    // below use again.
    CQMMSG expected(view->GetSinkID(), CSecurityHistoryView::kMsgRequest);
    CQMTime start;
    CQMTime end;
    expected.PutInt(kPartition);
    expected.PutTime(page->GetZoom()->GetStart(start));
    expected.PutTime(page->GetZoom()->GetEnd(end));
    EXPECT_EQ(asked[0].data, WireRecord::From(expected).data);
    EXPECT_TRUE(view->IsBusy());

    // The same start again asks nothing; another start asks its range.
    std::size_t again = Mark();
    view->OnRangeRequested(start, end);
    EXPECT_TRUE(SentSince(again, CSecurityHistoryView::kMsgRequest).empty());
    CQMTime earlier = start;
    earlier.AddHours(-1);
    view->OnRangeRequested(earlier, end);
    EXPECT_EQ(SentSince(again, CSecurityHistoryView::kMsgRequest).size(), 1u);
    // The loaded start moves with the request, before a reply to it has come.
    EXPECT_EQ(view->GetLoadedStart(), earlier);
}

TEST_F(SecurityHistoryTest, ZonesAreUnknownUntilTheNamesArriveAndACutNameListWaitsForTheNext) {
    DeliverHistory(History(view->GetSinkID(), {}, {{10, {}}, {11, {}}}));
    EXPECT_EQ(RowNames(), (std::vector<CQMString>{CQMString("UNKNOWN"), CQMString("UNKNOWN")}));
    EXPECT_FALSE(view->IsBusy());

    CSecurityNameList* list = view->GetNames();
    // Four bytes off the end reach into the last name, so the list is not done and still takes the
    // full record that follows.
    DeliverNames(Names(list->ID(), {{10, "Front Door"}, {11, "Hall"}}, 4));
    EXPECT_FALSE(list->IsDone());
    DeliverNames(Names(list->ID(), {{10, "Front Door"}, {11, "Hall"}}));
    EXPECT_TRUE(list->IsDone());
    // This reply replaces the rows for 10 and 11 with rows for 11 and 12. Zone 12 is missing from
    // the list, so it stays unknown although the names are in.
    DeliverHistory(History(view->GetSinkID(), {}, {{11, {}}, {12, {}}}));
    EXPECT_EQ(RowNames(), (std::vector<CQMString>{CQMString("Hall"), CQMString("UNKNOWN")}));
    // Done, the list no longer listens.
    DeliverNames(Names(list->ID(), {{12, "Garage"}}));
    EXPECT_EQ(list->GetZoneName(12), CQMString("UNKNOWN"));
}

TEST_F(SecurityHistoryTest, RowsOf28PixelsScrollOnlyWhenTallerThanThePlot) {
    std::vector<ZoneSpans> two{{10, {}}, {11, {}}};
    DeliverHistory(History(view->GetSinkID(), {}, two));
    // Five rows come before the zones, so two zones need 7 * 28 = 196 pixels. A taller plot
    // stretches the content to its own height.
    EXPECT_EQ(view->ContentHeight(), std::max(7 * 28, view->GetPlotHeight()));
    EXPECT_EQ(view->GetScrollBar(), nullptr);
    // Four state tracks and one for each zone: one of the five leading rows is not counted as a
    // track.
    EXPECT_EQ(view->GetTrackCount(), 4 + 2);
    // Row 5 is the first zone's. It begins at 140 and its rectangle leaves 2 pixels free above and
    // below, so it runs from 142 to 166.
    EXPECT_EQ(view->GetRowRect(5), (CQMRect{0, 5 * 28 + 2, view->GetWidth(), 24}));

    std::vector<ZoneSpans> twenty;
    for (int i = 0; i < 20; ++i) twenty.push_back({100 + i, {}});
    DeliverHistory(History(view->GetSinkID(), {}, twenty));
    EXPECT_EQ(view->ContentHeight(), 25 * 28);
    ASSERT_NE(view->GetScrollBar(), nullptr);
    EXPECT_EQ(view->GetScrollBar()->GetLeft(), view->GetWidth() - 48);
    EXPECT_EQ(view->GetScrollBar()->GetWidth(), 33);

    // Going back to two zones takes the bar away again, so a pointer to it must not be kept across
    // replies.
    DeliverHistory(History(view->GetSinkID(), {}, two));
    EXPECT_EQ(view->GetScrollBar(), nullptr);
}

TEST_F(SecurityHistoryTest, ACutReplyKeepsWhatWasReadButNotTheLabelsOrScrollRange) {
    // A whole reply comes first, to give the values that the cut one has to leave alone.
    DeliverHistory(History(view->GetSinkID(), {}, {{10, {}}}));
    const int height = view->ContentHeight();
    const int labels = view->GetLabelColumnWidth();
    // The second zone's second span loses its end time.
    std::vector<ZoneSpans> zones{{10, {{At(9, 0), At(9, 30)}}},
                                 {11, {{At(10, 0), At(10, 5)}, {At(11, 0), At(11, 5)}}}};
    // Each of these zones takes 8 bytes, an id and a span count of 0, so a cut of 20 * 8 + 6
    // removes all twenty and six bytes of the end time before them.
    for (int i = 0; i < 20; ++i) zones.push_back({100 + i, {}});
    // Announced spans beyond the bytes are not made either.
    DeliverHistory(History(view->GetSinkID(), {{At(9, 0), 0x1}, {At(10, 0), 0x4}}, zones,
                           static_cast<int>(20 * 8 + 6)));
    // Twenty-two zones are announced, but the rows stop where the bytes do, and zone 11 keeps the
    // one span that was read whole.
    ASSERT_EQ(view->GetZoneRowCount(), 2);
    EXPECT_EQ(view->GetZoneRow(0)->GetCount(), 1);
    EXPECT_EQ(view->GetZoneRow(1)->GetCount(), 1);
    EXPECT_EQ(view->GetStates().size(), 2u);
    // Height, label width and scroll bar are still those of the one-zone reply, although the rows
    // have changed.
    EXPECT_EQ(view->ContentHeight(), height);
    EXPECT_EQ(view->GetLabelColumnWidth(), labels);
    EXPECT_EQ(view->GetScrollBar(), nullptr);
}

// The view's content drawn over a window from 9:00 to 15:00.
class SecurityHistoryDrawing : public SecurityHistoryTest {
protected:
    void SetUp() override {
        SecurityHistoryTest::SetUp();
        // The time given is the window's end: 360 minutes back from 15:00 is 9:00.
        page->GetZoom()->Set(CTimeZoom::kCustom, At(15, 0), 360);
    }
    // Draws the whole content from 0, so row rectangles serve as image coordinates with no scroll
    // offset. The black fill gives the pixels the view leaves alone a known colour.
    std::unique_ptr<CDIBDC> DrawContent() {
        auto image = std::make_unique<CDIBDC>(view->GetWidth(), view->ContentHeight());
        image->FillRect(RGB(0, 0, 0), 0, 0, image->m_width, image->m_height);
        view->DrawPlotContent(image.get(), 0, view->ContentHeight());
        return image;
    }
    // Whether the track's bar frame lies on the row's top edge at the time.
    bool FrameAt(CDIBDC& image, int track, const CQMTime& time) {
        const CQMRect row = view->GetRowRect(track);
        return *image.GetPixelAddress(view->TimeToX(time), row.y) == ToRGB565(view->GetTrackColour(track));
    }
};

TEST_F(SecurityHistoryDrawing, TheTracksCloseAtTheLastRecordWhichCountsAsAllOff) {
    theme.SetColour(9, RGB(255, 0, 0));
    theme.SetColour(10, RGB(0, 255, 0));
    // Track 0 follows bit 0x1: the 10:00 record sets it and the 12:00 record clears it, which
    // gives a bar from 10:00 to 12:00. The 14:00 record sets it again but, being the last, starts
    // no bar.
    DeliverHistory(History(view->GetSinkID(), {{At(10, 0), 0x1}, {At(12, 0), 0x4}, {At(14, 0), 0x1}}, {}));
    auto image = DrawContent();
    EXPECT_TRUE(FrameAt(*image, 0, At(11, 0)));
    EXPECT_FALSE(FrameAt(*image, 0, At(13, 0)));
    EXPECT_FALSE(FrameAt(*image, 0, At(14, 30)));  // the last record closes nothing it opened
    // Bit 0x4 clear from 10:00 to 12:00: Not Ready.
    EXPECT_TRUE(FrameAt(*image, 1, At(11, 0)));
    EXPECT_FALSE(FrameAt(*image, 1, At(13, 0)));

    // A single record is also the last one, so it draws no bar at all.
    DeliverHistory(History(view->GetSinkID(), {{At(10, 0), 0x1}}, {}));
    image = DrawContent();
    EXPECT_FALSE(FrameAt(*image, 0, At(11, 0)));
}

TEST_F(SecurityHistoryDrawing, TheCursorOverAZoneFaultShowsBothEnds) {
    EXPECT_EQ(CSecurityHistoryView::RangeText(At(9, 5), At(9, 40)), CQMString("3/14 9:05:00 AM - 3/14 9:40:00 AM"));
    // With no states, and the event at 8:00 lying before the window, the zone's span is the one
    // source of a readout.
    DeliverHistory(History(view->GetSinkID(), {}, {{10, {{At(9, 5), At(9, 40)}}}}));
    auto image = std::make_unique<CDIBDC>(view->GetWidth(), view->GetHeight());
    std::vector<CQMRect> boxes;
    const int x = view->TimeToX(At(9, 20));
    view->DrawCursorValues(image.get(), x, 0, boxes, 0, view->GetPlotHeight());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].x, x + 10);
    // The box takes the full 28 pixels of row 5, from 140 on, not the 24 of the bar's rectangle.
    EXPECT_EQ(boxes[0].y, 5 * 28);
    EXPECT_EQ(boxes[0].height, 28);
    EXPECT_EQ(*image->GetPixelAddress(boxes[0].x, boxes[0].y), ToRGB565(CSecurityHistoryView::ReadoutColour(0)));
    // Emptied so that the check below speaks for the second call alone; 12:00 lies outside the
    // span.
    boxes.clear();
    view->DrawCursorValues(image.get(), view->TimeToX(At(12, 0)), 0, boxes, 0, view->GetPlotHeight());
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
