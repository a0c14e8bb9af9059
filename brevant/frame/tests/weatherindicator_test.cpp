#include "brevant/frame/weatherindicator.h"

#include "brevant/core/temperaturetext.h"
#include "brevant/core/weatherreport.h"
#include "brevant/frame/homepage.h"
#include "brevant/frame/indicatorview.h"
#include "brevant/frame/tests/calendarfixture.h"
#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/tests/jpegmaker.h"
#include "brevant/ui/tests/iconfixture.h"
#include "brevant/ui/scrollpanel.h"
#include "tests/support/weatherrecords.h"

namespace {

using calendartest::Text;
using qmtest::WireRecord;
using namespace weatherrecords;

// Counts the indicator's notices, as a view would get them.
struct NoticeCount : CObjectSink {
    int NotifyState(int, int flags, void*) override { return NotifyState(0, flags); }
    int NotifyState(int, int flags) override {
        ++notices;
        gone += (flags & CWeatherIndicator::kGone) != 0;
        return 0;
    }
    int notices = 0;
    int gone = 0;
};

class WeatherIndicatorTest : public calendartest::CalendarTest {
protected:
    void SetUp() override {
        CalendarTest::SetUp();
        MakeWindow();
        indicator = bar->GetIndicator();
        ASSERT_NE(indicator, nullptr);
        indicator->AddSink(&count);
    }
    void TearDown() override {
        indicator->RemoveSink(&count);
        CalendarTest::TearDown();
    }
    WireRecord Image(int type, const std::vector<std::uint8_t>& bytes, int announced = -1) {
        return ImageRecord(indicator->ID(), CWeatherIndicator::kMsgImage, type, "name", bytes, announced);
    }
    // The two requests in order, from the indicator.
    std::vector<std::string> Requests(std::size_t mark) {
        const std::size_t end = Fence();
        std::vector<std::string> out;
        const std::vector<WireRecord> all = controller.Received();
        for (std::size_t i = mark; i < end; ++i) {
            const WireRecord& r = all[i];
            if (r.senderId != indicator->ID()) continue;
            std::string line = std::to_string(r.messageId);
            for (std::int32_t v : qmtest::Int32s(r)) line += " " + std::to_string(v);
            out.push_back(line);
        }
        return out;
    }

    CWeatherIndicator* indicator = nullptr;
    NoticeCount count;
};

TEST_F(WeatherIndicatorTest, ItAsksForPictureAndReportAtStartOnLinkUpAndOnEveryChange) {
    const std::vector<std::string> both{"9813 200 200", "9807"};
    // At construction, and again as the link came up under the new bar.
    const std::vector<std::string> start = Requests(0);
    ASSERT_GE(start.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(start.begin(), start.begin() + 2), both);
    std::size_t mark = Mark();
    Deliver(WireRecord{indicator->ID(), CWeatherReport::kMsgChanged, {}});
    EXPECT_EQ(Requests(mark), both);
    mark = Mark();
    indicator->OnConnectionChanged(0);
    indicator->OnConnectionChanged(1);
    EXPECT_EQ(Requests(mark), both);
}

TEST_F(WeatherIndicatorTest, AReportSetsTemperatureAndConditionAndACutOneChangesNothing) {
    Report r;
    Deliver(ReportRecord(indicator->ID(), r));
    EXPECT_EQ(indicator->GetTemperature(), 72);
    EXPECT_EQ(Text(indicator->GetText()), "cloudy");
    EXPECT_EQ(count.notices, 1);
    Report other;
    other.temperature = 40;
    Deliver(ReportRecord(indicator->ID(), other, 50));
    EXPECT_EQ(indicator->GetTemperature(), 72);
    EXPECT_EQ(count.notices, 1);
}

// The picture: a JPEG at its own size (whole, though it comes outside any idle task), a PNG cut
// to what it shows; anything else, a count beyond the bytes or bytes that do not decode leave
// none. Each reply tells the views.
TEST_F(WeatherIndicatorTest, ThePictureIsDecodedCutOrDropped) {
    const std::vector<std::uint8_t> jpeg = MakeJpeg(30, 96, [](int, int) { return Rgb8{255, 0, 0}; });
    Deliver(Image(2, jpeg));
    ASSERT_NE(indicator->GetImage(), nullptr);
    EXPECT_EQ(std::vector<int>({indicator->GetImage()->m_width, indicator->GetImage()->m_height}),
              std::vector<int>({30, 96}));
    Deliver(Image(5, icontest::PngInside(40, 40, {10, 5, 20, 30}, 0, 255, 0)));
    ASSERT_NE(indicator->GetImage(), nullptr);
    EXPECT_EQ(std::vector<int>({indicator->GetImage()->m_width, indicator->GetImage()->m_height}),
              std::vector<int>({20, 30}));
    EXPECT_NE(indicator->GetImage()->GetAlphaDIB(), nullptr);
    struct Case {
        const char* name;
        WireRecord record;
    };
    const std::vector<Case> cases = {
        {"another type", Image(7, jpeg)},
        {"no bytes", Image(2, {})},
        {"a count beyond the record", Image(2, jpeg, 1 << 30)},
        {"a negative count", Image(5, jpeg, -4)},
        {"garbage", Image(2, {1, 2, 3, 4, 5, 6})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Deliver(Image(2, jpeg));
        ASSERT_NE(indicator->GetImage(), nullptr);
        const int before = count.notices;
        Deliver(c.record);
        EXPECT_EQ(indicator->GetImage(), nullptr);
        EXPECT_EQ(count.notices, before + 1);
    }
}

TEST_F(WeatherIndicatorTest, ItDrawsThePictureAtTheRightAndNeverTheEmptyTemperature) {
    const COLORREF back = RGB(0, 0, 0);
    const auto draw = [&] {
        auto dc = std::make_unique<CDIBDC>(300, 50);
        dc->FillRect(back, 0, 0, 300, 50);
        indicator->Draw(dc.get(), {0, 0, 300, 50});
        return dc;
    };
    const auto lit = [](CDIBDC& dc, const CQMRect& r) {
        int n = 0;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) n += *dc.GetPixelAddress(x, y) != 0;
        return n;
    };
    // Nothing yet: no picture, no temperature, an empty text.
    auto empty = draw();
    EXPECT_EQ(lit(*empty, {0, 0, 300, 50}), 0);

    // 40 x 20 scaled to the height 50 is 100 wide, at 299 - 100 - 1.
    Deliver(Image(2, MakeJpeg(40, 20, [](int, int) { return Rgb8{255, 0, 0}; })));
    auto picture = draw();
    EXPECT_EQ(*picture->GetPixelAddress(198, 25) & 0xF800, 0xF800);
    EXPECT_EQ(*picture->GetPixelAddress(297, 25) & 0xF800, 0xF800);
    EXPECT_EQ(*picture->GetPixelAddress(197, 25), 0);
    EXPECT_EQ(*picture->GetPixelAddress(299, 25), 0);

    // A report whose temperature is the "none" value, the indicator's or the report's own, draws no
    // temperature, whatever the text.
    for (int temperature : {CWeatherIndicator::kNoTemperature, 10000}) {
        Report none = NoValues();
        none.temperature = temperature;
        Deliver(ReportRecord(indicator->ID(), none));
        auto still = draw();
        EXPECT_EQ(lit(*still, {0, 0, 198, 50}), 0) << temperature;
    }
}

// The home page's bar breaks off its right 300 pixels for an indicator view, 4 in from top and
// bottom; the view follows the indicator and lets it go when the indicator goes first.
TEST_F(WeatherIndicatorTest, TheHomePageBarHoldsAViewThatFollowsTheIndicator) {
    CHomePage page(wnd, PageRect(), nullptr, {});
    CScrollPanel* panel = bar->GetBarPanel();
    const CQMRect rest = page.AdjustRect(panel, {0, 0, 800, 60});
    EXPECT_EQ(rest, CQMRect(0, 0, 500, 60));
    CIndicatorView* view = nullptr;
    for (CQMWindow* child = panel->GetFirstChild(); child; child = child->GetNextSibling())
        if (auto* found = dynamic_cast<CIndicatorView*>(child)) view = found;
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(std::vector<int>({view->GetLeft(), view->GetTop(), view->GetWidth(), view->GetHeight()}),
              std::vector<int>({500, 4, 300, 52}));
    EXPECT_EQ(view->GetIndicator(), indicator);
    // A view that outlives its indicator forgets it and is deleted without reaching back.
    auto* orphan = new CIndicatorView(panel, panel, {0, 0, 10, 10});
    panel->AddChild(orphan);
    indicator->RemoveSink(orphan);
    auto other = std::make_unique<CWeatherIndicator>(bar);
    other->AddSink(orphan);
    other.reset();
    EXPECT_EQ(orphan->GetIndicator(), nullptr);
}

}  // namespace
