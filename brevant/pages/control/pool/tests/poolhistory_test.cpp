// The pool's temperature and chemistry histories: what they ask the controller, how they read
// the reply, their scales and labels, and the history view the top page shows.
#include <gtest/gtest.h>

#include "brevant/frame/timestateseries.h"
#include "brevant/frame/timetrack.h"
#include "brevant/frame/timevalueseries.h"
#include "brevant/frame/timezoom.h"
#include "brevant/pages/control/pool/poolchemhistory.h"
#include "brevant/pages/control/pool/poolheaterhistory.h"
#include "brevant/pages/control/pool/poolhistorypage.h"
#include "brevant/pages/control/pool/poolpages.h"
#include "brevant/pages/control/pool/tests/poolfixture.h"
#include "brevant/ui/theme.h"

namespace {

using namespace pooltest;
using calendartest::Text;

using Values = std::vector<int>;

// Samples a minute apart ending at the time, and on/off spans as minutes before it.
struct Reply {
    // One list per value series. The order of the lists is the order on the wire, and an empty
    // list still sends its count of 0.
    std::vector<Values> values;
    std::vector<std::vector<std::pair<int, int>>> states;
};

// Writes the layout the history views read: for each value series a count, then a packed time and
// an integer per sample; after them, for each state series, a count and two packed times per span.
// The number of series is not in the record, so the reader has to know it.
void PutReply(CQMMSG& record, const Reply& reply, const CQMTime& end) {
    for (const Values& series : reply.values) {
        record.PutInt(static_cast<int>(series.size()));
        for (std::size_t i = 0; i < series.size(); ++i) {
            CQMTime t = end;
            // Sample i lies (size - 1 - i) * 60 minutes before the end, so three samples lie 120,
            // 60 and 0 minutes before it. The cast comes before the minus because negating the
            // unsigned size would wrap around.
            t.AddMinutes(-static_cast<int>(series.size() - 1 - i) * 60);
            record.PutPackedTime(t);
            record.PutInt(series[i]);
        }
    }
    for (const auto& series : reply.states) {
        record.PutInt(static_cast<int>(series.size()));
        for (const auto& [from, to] : series) {
            CQMTime a = end;
            CQMTime b = end;
            a.AddMinutes(-from);
            b.AddMinutes(-to);
            record.PutPackedTime(a);
            record.PutPackedTime(b);
        }
    }
}

// The value series of the samples, read as the views read them.
PoolValueSeries SeriesOf(const std::vector<Values>& samples) {
    CQMMSG record(0, 1);
    PutReply(record, {samples, {}}, calendartest::Date(2026, 12, 16));
    // Reading has to start again at the front of the record that was just written.
    record.ResetRead();
    PoolValueSeries values;
    // The series must exist before the read: ReadSeries fills as many as the vector holds.
    for (std::size_t i = 0; i < samples.size(); ++i) values.push_back(std::make_unique<CTimeValueSeries>(CQMString(""), 1, 2));
    PoolStateSeries none;
    CPoolHistoryView::ReadSeries(record, values, none);
    return values;
}

std::vector<int> SamplesOf(const CTimeValueSeries& series) {
    std::vector<int> v;
    for (int i = 0; i < series.GetCount(); ++i) v.push_back(series.GetSampleValue(i));
    return v;
}

class PoolHistoryTest : public PoolViewTest {
protected:
    template <class View>
    View* Make() {
        // A fresh model picks up changes a test made to the configuration after Open(); the
        // earlier model stays alive for views already placed over it.
        Remodel();
        return Put(new View(wnd, {0, PageRect().y, 800, 380}, model.get()));
    }
    // Delivers a reply addressed to the view, with its times counted back from the end of the
    // view's own zoom so that they fall in the range shown. keepBytes cuts the data short; the
    // default leaves it whole. This hides the fixture's Answer(), which registers a responder
    // instead.
    void Answer(CPoolHistoryView* view, std::int16_t id, const Reply& reply, std::size_t keepBytes = SIZE_MAX) {
        CQMMSG record(view->ID(), id);
        CQMTime end;
        view->GetZoom()->GetEnd(end);
        PutReply(record, reply, end);
        WireRecord wire = WireRecord::From(record);
        if (keepBytes < wire.data.size()) wire.data.resize(keepBytes);
        Deliver(wire);
    }
    // The requests of the id since the mark: start, end, and whether the rest was right.
    struct Asked {
        CQMTime start, end;
    };
    std::vector<Asked> Requests(std::size_t mark, std::int16_t id, const CPoolHistoryView* view) {
        std::vector<Asked> found;
        for (const WireRecord& r : SentSince(mark, id)) {
            poolrecords::Received record(r);
            std::int32_t controller = -1, sink = -1;
            Asked a;
            // The reads follow the order on the wire: controller, start, end, and the window the
            // reply should go to. The chain stops at the first field that is missing.
            EXPECT_TRUE(record->GetInt(&controller) && record->GetTime(a.start) && record->GetTime(a.end) &&
                        record->GetInt(&sink));
            EXPECT_EQ(controller, 0);
            EXPECT_EQ(sink, view->ID());
            EXPECT_EQ(r.senderId, view->ID());
            found.push_back(a);
        }
        return found;
    }
    // Tracks without text are left out, so an index into the result is not an index for
    // GetTrack().
    static std::vector<std::string> Tracks(const CTimeView* view) {
        std::vector<std::string> texts;
        for (int i = 0; i < view->GetTrackCount(); ++i) {
            const std::string text = Text(view->GetTrack(i)->GetEntry().GetText());
            if (!text.empty()) texts.push_back(text);
        }
        return texts;
    }
};

// The expected limits fit minimum = (lowest - 1) / 10 * 10 and maximum = (highest / 10 + 1) * 10
// in whole numbers. 71 gives 70 and 88 gives 90, while a reading on a ten moves a full step out:
// 110 gives 120. In the third case -30 and 200 are themselves ignored along with 255.
TEST(PoolHeaterScale, TheSamplesRangeWidensToWholeTens) {
    const struct {
        std::vector<Values> samples;
        int minimum, maximum;
    } cases[] = {
        {{{71, 80}, {}, {88}, {}, {}}, 70, 90},
        {{{}, {}, {}, {}, {}}, 70, 110},          // none: 80..100 widened
        {{{-30, 200, 255}, {}, {}, {}, {}}, 70, 110},  // only readings outside -30..200
        {{{30}, {}, {}, {}, {110}}, 20, 120},     // the series not drawn count too
        {{{5, 9}}, 0, 10},                        // truncated towards zero
    };
    for (const auto& k : cases) {
        int minimum = 0, maximum = 0;
        CPoolHeaterHistory::ScaleOf(SeriesOf(k.samples), minimum, maximum);
        EXPECT_EQ(minimum, k.minimum) << k.maximum;
        EXPECT_EQ(maximum, k.maximum) << k.minimum;
    }
}

// The step is the smallest of 5, 10 and 20 that leaves a label 32 pixels: 128 * 5 / 20 = 32
// passes, 127 gives 31 and moves on to 10. When none does, 20 stands. The font is that label
// height less 2, held within 20 to 28: 100 * 20 / 80 = 25 gives 23, and 100 * 20 / 100 = 20 gives
// 18, raised to 20.
TEST(PoolHeaterScale, LabelsStepBy5_10Or20WithFontsOf20To28) {
    const struct {
        int height, span, step, font;
    } cases[] = {
        {200, 20, 5, 28}, {128, 20, 5, 28}, {127, 20, 10, 28}, {63, 20, 20, 28},
        {100, 80, 20, 23}, {100, 100, 20, 20}, {300, 90, 10, 28}, {320, 50, 5, 30 - 2},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(CPoolHeaterHistory::LabelStep(k.height, k.span), k.step) << k.height << " " << k.span;
        EXPECT_EQ(CPoolHeaterHistory::LabelFontSize(k.step, k.height, k.span), k.font) << k.height << " " << k.span;
    }
}

TEST(PoolHistoryScale, TheTableMapsEachUnitUpTheHeight) {
    EXPECT_EQ(CPoolHistoryView::BuildScaleTable(0, 3, 100, 40), (std::vector<int>{100, 90, 80, 70}));
    // Both ends count, so 70 to 72 is three units over 10 pixels. Unit i lies i * 10 / 3 pixels
    // up, rounded down: 0, 3 and 6 above 50. A maximum below the minimum gives an empty table.
    EXPECT_EQ(CPoolHistoryView::BuildScaleTable(70, 72, 50, 10), (std::vector<int>{50, 47, 44}));
    EXPECT_TRUE(CPoolHistoryView::BuildScaleTable(5, 4, 50, 10).empty());
}

TEST_F(PoolHistoryTest, TheHeaterAsksFromAnHourBeforeTheWindowAndReadsFiveAndFiveSeries) {
    Open();
    // Marked before the view is made, because making it already sends the request.
    std::size_t mark = Mark();
    auto* view = Make<CPoolHeaterHistory>();
    const auto asked = Requests(mark, pool::kMsgHeaterHistory, view);
    ASSERT_EQ(asked.size(), 1u);
    CQMTime start;
    CQMTime end;
    view->GetZoom()->GetStart(start);
    view->GetZoom()->GetEnd(end);
    start.AddHours(-1);
    EXPECT_TRUE(asked[0].start == start);
    EXPECT_TRUE(asked[0].end == end);
    EXPECT_TRUE(view->IsBusy());
    // The scale that stands until a reply brings samples.
    EXPECT_EQ(view->GetValueMin(), 30);
    EXPECT_EQ(view->GetValueMax(), 110);

    Answer(view, pool::kMsgHeaterHistoryReply,
           {{{60, 62}, {71, 80, 88}, {75}, {85, 86}, {}}, {{{120, 60}}, {}, {{30, 20}}, {{240, 0}}, {}}});
    EXPECT_FALSE(view->IsBusy());
    EXPECT_EQ(view->GetValueMin(), 50);  // 60 lies on the tens: one below it
    EXPECT_EQ(view->GetValueMax(), 90);
    EXPECT_EQ(SamplesOf(*view->GetValueSeries(CPoolHeaterHistory::kPoolTemperature)), (Values{71, 80, 88}));
    // One span in a series counts one, whatever its length.
    EXPECT_EQ(view->GetStateSeries(3)->GetCount(), 1);
    EXPECT_EQ(view->GetStateBandCount(), 4);
    // The rows without a second heat source; the second source's series is read all the same.
    const std::vector<std::string> tracks = Tracks(view);
    ASSERT_GE(tracks.size(), 4u);
    // The percentage is the time on within the day shown: 60 of 1440 minutes is 4.17, shown as 4.
    // The heater's 240 minutes are 16.7, shown as 17.
    EXPECT_EQ(tracks[0], "Pool 4%");
    EXPECT_EQ(tracks[1], "Spa 0%");
    EXPECT_EQ(tracks[2], "Heater 17%");
    EXPECT_EQ(tracks[3], "Lights 0%");
    EXPECT_EQ(view->GetStateSeries(CPoolHeaterHistory::kSecondSource)->GetCount(), 1);
    // The scale's labels at its step, those that fit the band.
    const int step = CPoolHeaterHistory::LabelStep(view->ValueHeight(), 40);
    const std::vector<std::string> labels(tracks.begin() + 4, tracks.end());
    EXPECT_FALSE(labels.empty());
    for (const std::string& label : labels) {
        const int degrees = std::stoi(label);
        EXPECT_EQ(label, std::to_string(degrees) + " F");
        EXPECT_TRUE(degrees >= 50 && degrees <= 90 && (degrees - 50) % step == 0) << label;
    }

    // The same range again asks nothing; another one asks for it.
    mark = Mark();
    // start was moved back an hour above, so this is exactly the range already asked for.
    view->OnRangeRequested(start, end);
    EXPECT_TRUE(Requests(mark, pool::kMsgHeaterHistory, view).empty());
    EXPECT_FALSE(view->IsBusy());
    start.AddHours(-5);
    view->OnRangeRequested(start, end);
    const auto again = Requests(mark, pool::kMsgHeaterHistory, view);
    ASSERT_EQ(again.size(), 1u);
    // Here the start goes out as given; the extra hour is not taken off a second time.
    EXPECT_TRUE(again[0].start == start);
    EXPECT_TRUE(view->IsBusy());
}

TEST_F(PoolHistoryTest, ASecondHeatSourceGetsTheFifthRow) {
    Open();
    // Taken up by Make(), which builds a new model, so it may follow Open().
    config.equipment = CPoolModel::kHeatPump;
    auto* view = Make<CPoolHeaterHistory>();
    EXPECT_EQ(view->GetStateBandCount(), 5);
    // The second source's span of 90 - 18 = 72 minutes is 5 % of the day. Its row comes before the
    // heater's, which moves down to index 3.
    Answer(view, pool::kMsgHeaterHistoryReply, {{{}, {}, {}, {}, {}}, {{}, {}, {{90, 18}}, {}, {}}});
    const std::vector<std::string> tracks = Tracks(view);
    ASSERT_GE(tracks.size(), 5u);
    EXPECT_EQ(tracks[2], "H.Pump 5%");
    EXPECT_EQ(tracks[3], "Heater 0%");
    // No samples: the scale of 80..100 widened.
    EXPECT_EQ(view->GetValueMin(), 70);
    EXPECT_EQ(view->GetValueMax(), 110);
}

TEST_F(PoolHistoryTest, AShortReplyKeepsTheSamplesReadWhole) {
    Open();
    auto* view = Make<CPoolHeaterHistory>();
    // A whole reply first, so that the cut one has old samples and an old span to replace.
    Answer(view, pool::kMsgHeaterHistoryReply, {{{60, 61}, {70, 71, 72}, {}, {}, {}}, {{{10, 5}}, {}, {}, {}, {}}});
    // Cut inside the second series' third sample: the first whole, two of the second, nothing after.
    const std::size_t cut = 4 + 2 * 10 + 4 + 2 * 10 + 5;
    Answer(view, pool::kMsgHeaterHistoryReply, {{{80, 81}, {82, 83, 84}, {85}, {}, {}}, {{{10, 5}}, {}, {}, {}, {}}}, cut);
    EXPECT_EQ(SamplesOf(*view->GetValueSeries(0)), (Values{80, 81}));
    EXPECT_EQ(SamplesOf(*view->GetValueSeries(1)), (Values{82, 83}));
    EXPECT_EQ(view->GetValueSeries(2)->GetCount(), 0);
    // The span of the first reply is gone too: a series the cut reply does not reach ends up
    // empty, not stale.
    EXPECT_EQ(view->GetStateSeries(0)->GetCount(), 0);
    EXPECT_FALSE(view->IsBusy());
    // The scale follows the samples that were read, 80 to 83, which widen to 70 and 90.
    EXPECT_EQ(view->GetValueMin(), 70);
    EXPECT_EQ(view->GetValueMax(), 90);
}

TEST_F(PoolHistoryTest, ThePoolCurveIsDrawnAtItsScaleHeight) {
    Open();
    auto* view = Make<CPoolHeaterHistory>();
    Values flat(30, 80);
    // The 60 and 100 of another series stretch the scale to 50..110, which puts the flat 80 in the
    // middle, clear of the edges. Thirty samples an hour apart reach past the day shown, so the
    // curve crosses the whole plot.
    Answer(view, pool::kMsgHeaterHistoryReply, {{{}, flat, {}, {60, 100}, {}}, {}});
    PaintScreen();
    const std::uint16_t pool = ToRGB565(CTheme::CurrentColour(53));
    const int x = view->GetScreenRect().x + view->GetLabelColumnWidth() + view->GetPlotWidth() - 40;
    const int y = view->GetScreenRect().y + view->ValueToY(80);
    int found = 0;
    // A row either way is allowed for the line's exact place.
    for (int dy = -1; dy <= 1; ++dy) found += ScreenPixel(x, y + dy) == pool;
    EXPECT_GE(found, 1) << "no pool colour at " << x << "," << y;
    // Nothing of it elsewhere in the column.
    for (int yy = view->GetScreenRect().y + view->GetTopMargin(); yy < y - 3; ++yy) EXPECT_NE(ScreenPixel(x, yy), pool) << yy;
}

TEST(PoolChemScale, SamplesGoOntoTheCommonScaleAndReadBack) {
    // pH comes in hundredths, and 690 to 790 map onto 0 to 100: 745 gives 55. ORP maps 550 to 900
    // onto the same range: (725 - 550) * 100 / 350 = 50. Readings beyond either end are held at 0
    // or 100.
    PoolValueSeries values = SeriesOf({{745, 690, 790, 600, 800}, {725, 550, 900, 400, 1000}});
    CPoolChemHistory::Normalise(values);
    EXPECT_EQ(SamplesOf(*values[0]), (Values{55, 0, 100, 0, 100}));
    EXPECT_EQ(SamplesOf(*values[1]), (Values{50, 0, 100, 0, 100}));
    EXPECT_EQ(Text(CPoolChemHistory::ReadoutText(CPoolChemHistory::kPh, 55)), "7.45");
    EXPECT_EQ(Text(CPoolChemHistory::ReadoutText(CPoolChemHistory::kOrp, 50)), "730");
    EXPECT_EQ(Text(CPoolChemHistory::ReadoutText(CPoolChemHistory::kOrp, 0)), "555");
    // An index that is neither curve gets the plain number.
    EXPECT_EQ(Text(CPoolChemHistory::ReadoutText(-1, 42)), "42");
    const struct {
        int plot, label;
    } heights[] = {{240, 29}, {200, 24}, {100, 12}, {237, 28}};
    for (const auto& k : heights) EXPECT_EQ(CPoolChemHistory::OrpLabelHeight(k.plot), k.label) << k.plot;
}

TEST_F(PoolHistoryTest, TheChemistryAsksItsOwnRecordAndDrawsOnTheFixedScale) {
    Open();
    const std::size_t mark = Mark();
    auto* view = Make<CPoolChemHistory>();
    EXPECT_EQ(Requests(mark, pool::kMsgChemHistory, view).size(), 1u);
    EXPECT_TRUE(view->IsBusy());
    Answer(view, pool::kMsgChemHistoryReply, {{{745, 760}, {725}}, {{{60, 30}}, {}}});
    EXPECT_FALSE(view->IsBusy());
    EXPECT_EQ(SamplesOf(*view->GetValueSeries(0)), (Values{55, 70}));
    EXPECT_EQ(SamplesOf(*view->GetValueSeries(1)), (Values{50}));
    // Five units are left free below 0 and above 100, so curves held at the limits do not lie on
    // the band's edge.
    EXPECT_EQ(view->GetValueMin(), -5);
    EXPECT_EQ(view->GetValueMax(), 105);
    EXPECT_EQ(view->GetStateBandCount(), 2);
    const std::vector<std::string> tracks = Tracks(view);
    // The two feed rows come first; 30 of 1440 minutes is 2.08 %. Then follow six pH labels 0.2
    // apart and eight ORP labels 50 apart.
    EXPECT_EQ(tracks, (std::vector<std::string>{"pH feed 2.08%", "ORP feed 0.0%", "6.9", "7.1", "7.3", "7.5", "7.7",
                                                "7.9", "550", "600", "650", "700", "750", "800", "850", "900"}));
    // The pH labels are stacked from the bottom of the curves' band.
    int phBottom = 0;
    for (int i = 0; i < view->GetTrackCount(); ++i)
        if (Text(view->GetTrack(i)->GetEntry().GetText()) == "6.9")
            phBottom = view->GetTrack(i)->GetRect().y + view->GetTrack(i)->GetRect().height;
    EXPECT_EQ(phBottom, view->ValueBottom());
    // A value at 50 lies halfway up the band.
    EXPECT_EQ(view->ValueToY(50), view->ValueBottom() - 55 * view->ValueHeight() / 111);
}

// The top page's history view.
class PoolHistoryViewTest : public PoolViewTest {
protected:
    void SetUp() override {
        PoolViewTest::SetUp();
        // Registers the views, so that MakePoolView() can make the history view by its id.
        RegisterPoolPages();
    }
    // Each call builds a new model, so the kind of view follows the equipment set just before it.
    CPoolViewWnd* View() {
        Remodel();
        return Put(MakePoolView(CPoolTopPage::kHistoryView, wnd, {0, PageRect().y, 800, 380}, model.get()));
    }
};

TEST_F(PoolHistoryViewTest, IntelliChemGetsTabsOtherwiseTheTemperaturesFillTheView) {
    Open();
    CPoolViewWnd* plain = View();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(dynamic_cast<CPoolHistoryPage*>(plain), nullptr);
    auto* heater = dynamic_cast<CPoolHeaterHistory*>(plain->GetFirstChild());
    ASSERT_NE(heater, nullptr);
    // Without tabs the heater history covers the whole view, with no margin.
    EXPECT_EQ(heater->GetScreenRect(), plain->GetScreenRect());

    config.equipment = CPoolModel::kChemistryController;
    auto* page = dynamic_cast<CPoolHistoryPage*>(View());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetView(), nullptr);
    EXPECT_NE(dynamic_cast<CPoolHeaterHistory*>(page->GetView()->GetFirstChild()), nullptr);
    PaintScreen();
    Animated([&] { page->SendCommand(CPoolHistoryPage::kCmdChemistry); });
    // The view is fetched again after the command, since the tab change puts another one in place.
    ASSERT_NE(page->GetView(), nullptr);
    auto* chemistry = dynamic_cast<CPoolChemHistory*>(page->GetView()->GetFirstChild());
    ASSERT_NE(chemistry, nullptr);
    EXPECT_EQ(chemistry->GetHeight(), page->GetView()->GetHeight() - 2);
}

}  // namespace
