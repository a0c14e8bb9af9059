// The history view of the HVAC page: its requests for the spans it does not hold, the samples
// of 2002 in the series of the configuration, the scale of the curves, the summary of 2003.
#include "brevant/pages/control/climate/hvachistoryview.h"

#include <algorithm>
#include <string>
#include <vector>

#include "brevant/frame/timestateseries.h"
#include "brevant/frame/timetrack.h"
#include "brevant/frame/timevalueseries.h"
#include "brevant/frame/timezoom.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/pages/control/climate/hvacpage.h"
#include "brevant/pages/control/climate/hvacscaletable.h"
#include "brevant/pages/control/climate/tests/climatefixture.h"
#include "brevant/ui/theme.h"

namespace {

namespace tr = thermostatrecords;
using qmtest::WireRecord;
using tr::Text;

// Message id of the view's request for samples. Tests wait for it at the controller and pass it to
// Requests().
constexpr std::int16_t kRequest = 2090;

// Times are minutes before the fixture's now, so a larger number is earlier and the tests list
// samples oldest first.
struct Sample {
    int minutesAgo;
    int value;
};
// The start is the larger number: {250, 200} began 250 minutes ago and ended 200 minutes ago.
struct Interval {
    int startMinutesAgo;
    int endMinutesAgo;
};

// Open() comes first in a test that uses the view, since the pointer is null until then. Data then
// takes the real route: DeliverSamples() and Deliver() send a record from the test controller and
// pump messages until the view has taken it in, and Requests() reads back what the view sent the
// other way.
class HVACHistoryViewTest : public climatetest::ClimateTest {
protected:
    void SetUp() override {
        now.SetRaw(2026, 6, 0, 15, 12, 0, 0, 0);
        // The clock is set before the base set-up, so what is built there already sees the fixed
        // time. The tests compare spans for equality with Ago(), which counts from the same
        // moment.
        clock.SetLocalTime(now.GetSystemTime());
        ClimateTest::SetUp();
    }
    // The history view of thermostat 5's page, for the configuration's items.
    CHVACHistoryView* Open(std::vector<tr::HistoryItem> items = {{"Inside", 1, 0, 3}, {"Outside", 3, 0, 0x010000FF},
                                                                {"Heat", 4, 0, 0x0100FF00}, {"Fan", 4, 0, 5}}) {
        // An item's second number is its kind: 1 and 3 become value series and 4 a state series,
        // so the default items give two of each. The last number is a theme colour's index, or a
        // colour itself when the top byte is 1: 0x010000FF stands for 0x0000FF.
        tr::Config config = tr::HallConfig();
        config.history = std::move(items);
        model = BuildHall(config, tr::Status{});
        if (!model) return nullptr;
        PaintScreen();
        // The last view has to be set before the tab is selected, because the page opens with it.
        CClimateTile::SetLastView(CHVACPage::kHistory);
        Animated([&] { bar->SelectTab(CClimateTile::kType, 0, nullptr, 0); });
        auto* page = dynamic_cast<CHVACPage*>(wnd->GetCurrentPage());
        CQMWindow* container = page ? page->GetViewWindow() : nullptr;
        // A page or child of another type ends as null here, so the caller's ASSERT_NE stops the
        // test instead of a bad cast.
        view = container ? dynamic_cast<CHVACHistoryView*>(container->GetFirstChild()) : nullptr;
        return view;
    }
    CQMTime Ago(int minutes) const {
        CQMTime t = now;
        t.AddMinutes(-minutes);
        return t;
    }
    // The samples of 2002: the value series' samples, then the state series' intervals; cut
    // drops bytes off the end.
    void DeliverSamples(const std::vector<std::vector<Sample>>& values, const std::vector<std::vector<Interval>>& states,
                        std::size_t cut = 0) {
        std::size_t total = 0;
        for (const auto& series : values) total += series.size();
        for (const auto& series : states) total += series.size();
        // The wait ends when the view is idle and holds as many samples as were sent. A cut record
        // never reaches that total, so a caller that cuts must set handled itself beforehand. The
        // predicate stays in place for later deliveries.
        if (!cut) handled = [this, total](std::int16_t) { return !view->IsBusy() && HeldSamples() == total; };
        CQMMSG reply(view->ID(), CHVACHistoryView::kMsgSamples);
        for (const auto& series : values) {
            // Each series is its count followed by its samples. No name or index goes with it, so
            // the order of the series is all that tells the view where they belong.
            reply.PutInt(static_cast<int>(series.size()));
            for (const Sample& s : series) {
                reply.PutPackedTime(Ago(s.minutesAgo));
                reply.PutInt(s.value);
            }
        }
        for (const auto& series : states) {
            reply.PutInt(static_cast<int>(series.size()));
            for (const Interval& i : series) {
                reply.PutPackedTime(Ago(i.startMinutesAgo));
                reply.PutPackedTime(Ago(i.endMinutesAgo));
            }
        }
        WireRecord record = WireRecord::From(reply);
        // The bytes are dropped after the counts were written, so a count can promise more than
        // follows. The cut must not exceed the record's size.
        record.data.resize(record.data.size() - cut);
        Deliver(record);
    }
    // From the controller, handled once a record sent behind it has been answered.
    void Deliver(const WireRecord& record) {
        controller.SendNow(record.Bytes());
        const std::int16_t id = record.messageId;
        // With the default predicate this returns at once, so a test that looks for an effect must
        // replace handled or wait for the effect itself. A failed assertion returns from this
        // helper, not from the test that called it.
        ASSERT_TRUE(PumpUntil([&] { return handled(id); }));
    }
    std::function<bool(std::int16_t)> handled = [](std::int16_t) { return true; };
    // The history requests since the mark: their fields.
    struct Request {
        // The view's id in a request for samples, but 0 in one for the summary.
        std::int16_t sender;
        int thermostat;
        CQMTime start, end;
        // The view's id in both kinds of request, and the id the replies are addressed to.
        int sink;
    };
    std::vector<Request> Requests(std::int16_t id, std::size_t mark = 0) {
        std::vector<Request> found;
        const auto all = controller.Received();
        // The mark is an index into everything received, not a count of records of this id, so it
        // is taken from Received().size().
        for (std::size_t i = mark; i < all.size(); ++i) {
            if (all[i].messageId != id) continue;
            // The received bytes are put back into a message and its read position reset, so the
            // fields can be read with the message's own getters in the order they were sent.
            CQMMSG record(all[i].senderId, all[i].messageId);
            record.PutData(all[i].data.data(), static_cast<int>(all[i].data.size()));
            record.SetDataSize(static_cast<int>(all[i].data.size()));
            record.ResetRead();
            Request r{all[i].senderId, 0, {}, {}, 0};
            // Reading stops at the first field that is missing. The rest keep their defaults and
            // the expectation reports the short record.
            EXPECT_TRUE(record.GetInt(&r.thermostat) && record.GetTime(r.start) && record.GetTime(r.end) && record.GetInt(&r.sink));
            found.push_back(r);
        }
        return found;
    }
    std::size_t HeldSamples() const {
        std::size_t n = 0;
        // An interval of a state counts as one, the same way DeliverSamples() adds up its total.
        for (int i = 0; i < view->GetValueSeriesCount(); ++i) n += static_cast<std::size_t>(view->GetValueSeries(i)->GetCount());
        for (int i = 0; i < view->GetStateSeriesCount(); ++i) n += static_cast<std::size_t>(view->GetStateSeries(i)->GetCount());
        return n;
    }
    std::vector<int> Values(int series) const {
        std::vector<int> values;
        const CTimeValueSeries* s = view->GetValueSeries(series);
        for (int i = 0; i < s->GetCount(); ++i) values.push_back(s->GetSampleValue(i));
        return values;
    }

    CQMTime now;
    CThermostat* model = nullptr;
    CHVACHistoryView* view = nullptr;
};

TEST_F(HVACHistoryViewTest, TheViewAsksForItsSpanAndIsBusyUntilTheSamplesOrTheEndOfPending) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(controller.WaitForRecord(kRequest));
    const std::vector<Request> asked = Requests(kRequest);
    ASSERT_EQ(asked.size(), 1u);
    CQMTime start;
    CQMTime end;
    view->GetZoom()->GetStart(start);
    view->GetZoom()->GetEnd(end);
    // The view asks for one hour more than it shows, before the visible start.
    start.AddHours(-1);
    EXPECT_EQ(asked[0].sender, view->ID());
    EXPECT_EQ(asked[0].thermostat, 5);
    EXPECT_TRUE(asked[0].start == start);
    EXPECT_TRUE(asked[0].end == end);
    EXPECT_EQ(asked[0].sink, view->ID());
    EXPECT_TRUE(view->IsBusy());

    // A pending count of 2 leaves the view busy. A count of 0 ends the wait although no samples
    // came.
    for (int pending : {2, 0}) {
        WireRecord notice{view->ID(), CHVACHistoryView::kMsgPending, {}};
        qmtest::AppendInt32(notice.data, pending);
        Deliver(notice);
        // The default predicate does not wait for the notice to be handled, so the test waits for
        // the count itself.
        ASSERT_TRUE(PumpUntil([&] { return view->GetPending() == pending; }));
        EXPECT_EQ(view->IsBusy(), pending != 0) << pending;
    }
}

TEST_F(HVACHistoryViewTest, SamplesFillTheValueSeriesThenTheStateSeries) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(view->GetValueSeriesCount(), 2);
    ASSERT_EQ(view->GetStateSeriesCount(), 2);
    EXPECT_EQ(view->GetValueSeries(0)->GetStyle(), 2);  // kind 1
    EXPECT_EQ(view->GetValueSeries(1)->GetStyle(), 0);  // kind 3
    EXPECT_EQ(view->GetStateSeries(1)->GetColour(), CTheme::CurrentColour(5));
    // The record has no gaps for missing series: both curves come first, then both states, in the
    // order of the configuration's items.
    DeliverSamples({{{300, 68}, {200, 71}, {100, 75}}, {{300, 40}}}, {{{250, 200}}, {{300, 280}, {100, 90}}});
    EXPECT_EQ(Values(0), (std::vector<int>{68, 71, 75}));
    EXPECT_EQ(Values(1), (std::vector<int>{40}));
    EXPECT_EQ(view->GetStateSeries(0)->GetCount(), 1);
    EXPECT_EQ(view->GetStateSeries(1)->GetCount(), 2);
    EXPECT_TRUE(CQMTime(view->GetStateSeries(1)->GetStart(1)) == Ago(100));

    // A record whose second curve's count passes its end keeps what was read whole.
    handled = [&](std::int16_t) { return view->GetValueSeries(0)->GetCount() == 1 && view->GetValueSeries(1)->GetCount() == 2; };
    // The cut takes the whole state part and reaches into the second curve's third sample. Its
    // count still says 3, but the two samples before the end are kept.
    DeliverSamples({{{300, 70}}, {{300, 40}, {200, 41}, {100, 42}}}, {{{250, 200}}}, 16 + 4);
    EXPECT_EQ(Values(1), (std::vector<int>{40, 41}));
    // This series held one interval from the first record. A new record replaces the old contents
    // even where it breaks off before reaching a series.
    EXPECT_EQ(view->GetStateSeries(0)->GetCount(), 0);
    EXPECT_EQ(view->GetStateSeries(1)->GetCount(), 0);
}

// Samples above -30 and below 200 set the range, and the rest are pulled to its ends. In {-40, 65,
// 1000000, 250} just 65 counts, so the scale is 60 to 70 and the others become 60, 70 and 70. A
// flat range is still opened: 70 alone gives 60 to 80. With no usable sample Build() returns false
// and leaves the samples as they were.
TEST_F(HVACHistoryViewTest, TheScaleRoundsTheSampleRangeToTensAndClampsTheRest) {
    const struct {
        std::vector<int> samples;
        bool made;
        int min, max;
        std::vector<int> clamped;
    } cases[] = {
        {{68, 75, 72}, true, 60, 80, {68, 75, 72}},
        {{70, 70}, true, 60, 80, {70, 70}},
        {{-5, 3}, true, -10, 10, {-5, 3}},
        {{-29, 199}, true, -40, 200, {-29, 199}},  // -30 rounds down past itself
        {{-40, 65, 1000000, 250}, true, 60, 70, {60, 65, 70, 70}},
        {{-30, 200}, false, 0, 0, {-30, 200}},
        {{}, false, 0, 0, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::unique_ptr<CTimeValueSeries>> series;
        series.push_back(std::make_unique<CTimeValueSeries>(CQMString("Inside"), 3, 2));
        CQMMSG record(0, 2002);
        record.PutInt(static_cast<int>(c.samples.size()));
        for (int v : c.samples) {
            // The scale depends on values alone, so the samples share one default time.
            record.PutPackedTime(CQMTime());
            record.PutInt(v);
        }
        // Read() takes the record from its read position, which has to go back to the start after
        // writing.
        record.ResetRead();
        series[0]->Read(record);
        CHVACScaleTable table;
        EXPECT_EQ(table.Build(series, 100), c.made) << c.samples.size();
        std::vector<int> values;
        for (int i = 0; i < series[0]->GetCount(); ++i) values.push_back(series[0]->GetSampleValue(i));
        EXPECT_EQ(values, c.clamped);
        if (!c.made) continue;
        EXPECT_EQ(table.GetMin(), c.min);
        EXPECT_EQ(table.GetMax(), c.max);
        // Both ends count, so 60 to 80 is 21 degrees. Over a height of 100, 70 lies at 10 * 100 /
        // 21 = 47 after truncation and the top degree at 95, so the highest value stays inside the
        // height.
        const int n = c.max - c.min + 1;
        for (int i : {0, 1, n / 2, n - 1})
            EXPECT_EQ(table.Offset(c.min + i), static_cast<int>(static_cast<float>(i) * 100.0f / static_cast<float>(n)));
    }
}

TEST_F(HVACHistoryViewTest, CurvesLieOnTheScaleAboveTheStateTracks) {
    ASSERT_NE(Open(), nullptr);
    // Samples of 68 and 75 give a scale from 60 to 80, which the lines below rely on. The empty
    // second curve does not disturb it.
    DeliverSamples({{{300, 68}, {100, 75}}, {}}, {{}, {}});
    ASSERT_FALSE(view->GetScale().IsEmpty());
    CQMRect firstBand;
    view->GetStateBandRect(firstBand, 0);
    // Room for a marker is left between the lowest value and the first state band, so a marker at
    // the bottom of the scale does not run into the band.
    EXPECT_EQ(view->CurveBottom(), firstBand.y - view->MarkerSize());
    EXPECT_EQ(firstBand.height, CTimeView::LabelRowHeight());
    EXPECT_EQ(view->ValueToY(60), view->CurveBottom());
    const int span = view->CurveBottom() - view->GetTopMargin();
    // The top value lies 20 of the 21 degrees up, so it does not quite reach the top margin.
    EXPECT_EQ(view->ValueToY(80), view->CurveBottom() - static_cast<int>(20.0f * static_cast<float>(span) / 21.0f));
    // The margin holds one legend row for each of the two curves.
    EXPECT_EQ(view->GetTopMargin(), CTheme::CurrentMetric(41) + (CTheme::CurrentMetric(39) + 2) * 2);
    EXPECT_EQ(Text(view->FormatValue(21)), "21\xB0");
    // The display code is read when a value is formatted, so the open view changes its text
    // without being rebuilt.
    SetTemperatureDisplayCode(2);
    EXPECT_EQ(Text(view->FormatValue(21)), "21.0\xB0");
}

TEST_F(HVACHistoryViewTest, OnlyStateItemsShareThePlotWithoutALegendMargin) {
    ASSERT_NE(Open({{"Heat", 4, 0, 9}, {"Cool", 4, 0, 10}, {"Odd", 7, 0, 10}}), nullptr);
    EXPECT_EQ(view->GetValueSeriesCount(), 0);
    // Kind 7 is neither a curve nor a state, so the item gets no series and the rest keep their
    // order.
    EXPECT_EQ(view->GetStateSeriesCount(), 2);
    EXPECT_EQ(view->GetTopMargin(), 0);
    CQMRect band;
    view->GetStateBandRect(band, 1);
    // With no curves above them the two bands divide the whole plot. Beside curves a band is just
    // one label row high.
    EXPECT_EQ(band.height, view->GetPlotHeight() / 2);
    DeliverSamples({}, {{{600, 300}}, {}});
    EXPECT_EQ(view->GetStateSeries(0)->GetCount(), 1);
    // A grey frame over the labels, then a duty label per state.
    ASSERT_EQ(view->GetTrackCount(), 3);
    EXPECT_EQ(view->GetTrack(0)->GetValueColour(), CHVACHistoryView::kGrey);
    // rfind with position 0 tests the prefix, which leaves the duty figure after the name open.
    EXPECT_EQ(Text(view->GetTrack(1)->GetEntry().GetText()).rfind("Heat ", 0), 0u);
}

TEST_F(HVACHistoryViewTest, TheStateBandsAreTintedAndTheIntervalsDrawnOverThem) {
    ASSERT_NE(Open({{"Heat", 4, 0, 0x010000FF}}), nullptr);
    DeliverSamples({}, {{{600, 300}}});
    PaintScreen();
    CQMRect band;
    view->GetBandPlotRect(band, 0);
    const int y = view->ToScreenY(band.y + band.height / 2);
    // A band is the state's colour mixed at 25 percent into the view's face colour. The result is
    // converted to RGB565 because screen pixels are compared in that format.
    const std::uint16_t tint = ToRGB565(BlendColorPercent(view->GetFaceColor(), 0x0000FF, 25));
    // 450 minutes ago is the middle of the interval from 600 to 300. 150 minutes ago lies after
    // its end, where the band is bare.
    const int on = view->ToScreenX(view->TimeToX(Ago(450)));
    const int off = view->ToScreenX(view->TimeToX(Ago(150)));
    auto tinted = [&](int from, int to) {
        int n = 0;
        for (int x = from; x < to; ++x) n += ScreenAt(x, y) == tint ? 1 : 0;
        return n;
    };
    EXPECT_GT(tinted(off - 20, off + 20), 30);  // the bare band, less a grid line or two
    // The interval covers the 40 columns around its middle, so no tinted pixel may be left there.
    EXPECT_EQ(tinted(on - 20, on + 20), 0);
}

TEST_F(HVACHistoryViewTest, ARangeInsideTheHeldSpanAsksNothing) {
    ASSERT_NE(Open(), nullptr);
    DeliverSamples({{{300, 68}}, {}}, {{}, {}});
    // The opening request must have arrived before the mark is taken, or it would be counted among
    // the later ones.
    ASSERT_TRUE(controller.WaitForRecord(kRequest));
    const std::size_t mark = controller.Received().size();
    Animated([&] { view->ShowRange(Ago(600), Ago(300)); });
    view->OnRangeRequested(Ago(500), Ago(400));
    EXPECT_FALSE(view->IsBusy());

    // One hour before the start of the span already requested is outside what the view holds, so
    // this range has to be asked for.
    CQMTime from = view->GetRequestedStart();
    from.AddMinutes(-60);
    view->OnRangeRequested(from, Ago(0));
    EXPECT_TRUE(view->IsBusy());
    ASSERT_TRUE(controller.WaitForRecord(kRequest));
    const std::vector<Request> asked = Requests(kRequest, mark);
    // One record since the mark also proves that the two ranges inside the span sent nothing.
    ASSERT_EQ(asked.size(), 1u);
    // The bounds go out as given. The extra hour of the opening request is not added here.
    EXPECT_TRUE(asked[0].start == from);
    EXPECT_TRUE(asked[0].end == Ago(0));
}

TEST_F(HVACHistoryViewTest, TheSummaryIsAskedOnceAtTheFirstDrawingAfterARangeChange) {
    ASSERT_NE(Open(), nullptr);
    DeliverSamples({{{300, 68}}, {}}, {{}, {}});
    // Drawing the opening range asks for no summary; the range has to change first.
    PaintScreen();
    ASSERT_TRUE(controller.WaitForRecord(kRequest));
    EXPECT_TRUE(Requests(CHVACHistoryView::kMsgSummaryRequest).empty());
    Animated([&] { view->ShowRange(Ago(600), Ago(300)); });
    // The range change just marks the summary as wanted. The request goes out with the next
    // drawing.
    EXPECT_TRUE(view->SummaryWanted());
    PaintScreen();
    // The second drawing is there to show that the first one cleared the mark.
    PaintScreen();
    ASSERT_TRUE(controller.WaitForRecord(CHVACHistoryView::kMsgSummaryRequest));
    const std::vector<Request> asked = Requests(CHVACHistoryView::kMsgSummaryRequest);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].sender, 0);
    EXPECT_EQ(asked[0].thermostat, 5);
    EXPECT_TRUE(asked[0].start == Ago(600));
    EXPECT_TRUE(asked[0].end == Ago(300));
    EXPECT_EQ(asked[0].sink, view->ID());
}

TEST_F(HVACHistoryViewTest, SummaryTextsGetTracksAtTheTopRight) {
    ASSERT_NE(Open(), nullptr);
    const int m39 = CTheme::CurrentMetric(39);
    const int height = CTimeView::LabelFont() + 8;
    // The upper label keeps the same margin from the view's right edge as from the top margin. A
    // second label goes one height and 4 pixels below it.
    const CQMRect upper{view->GetWidth() - 250 - m39, view->GetTopMargin() + m39, 250, height};
    const struct {
        const char* first;
        const char* second;
        std::vector<std::pair<COLORREF, int>> tracks;  // colour and y of each new track
    } cases[] = {
        {"Heat 4h", "Cool 1h", {{0xFF0000, upper.y}, {0xFF, upper.y + height + 4}}},
        {"Heat 4h", "", {{0xFF, upper.y}}},
        {"", "", {}},
    };
    for (const auto& c : cases) {
        // Tracks of the earlier cases stay in the view, so new ones are counted and indexed from
        // here.
        const int before = view->GetTrackCount();
        WireRecord summary{view->ID(), CHVACHistoryView::kMsgSummary, {}};
        CQMMSG texts(view->ID(), CHVACHistoryView::kMsgSummary);
        texts.PutString(CQMString(c.first));
        texts.PutString(CQMString(c.second));
        // Both conditions are needed to see the record arrive. The first two cases share their
        // first text, so there the track count tells them apart; the last adds no track, so there
        // the text does.
        handled = [&](std::int16_t) { return Text(view->GetFirstSummary()) == c.first && view->GetTrackCount() == before + static_cast<int>(c.tracks.size()); };
        Deliver(WireRecord::From(texts));
        ASSERT_EQ(view->GetTrackCount(), before + static_cast<int>(c.tracks.size()));
        for (std::size_t i = 0; i < c.tracks.size(); ++i) {
            const CTimeTrack* track = view->GetTrack(before + static_cast<int>(i));
            // A first text on its own has colour 0xFF and the upper place. When both texts are
            // present, the track in that colour is the lower one.
            EXPECT_EQ(track->GetValueColour(), c.tracks[i].first);
            EXPECT_EQ(track->GetRect().y, c.tracks[i].second);
            EXPECT_EQ(track->GetRect().x, upper.x);
            EXPECT_EQ(track->GetKind(), CTimeTrack::kChip);
        }
    }
    // A range change clears the texts.
    Animated([&] { view->ShowRange(Ago(600), Ago(300)); });
    EXPECT_EQ(Text(view->GetFirstSummary()), "");
}

}  // namespace
