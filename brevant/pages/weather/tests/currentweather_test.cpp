/*
 * Checks the current weather views by feeding them made-up report records and reading back what
 * they show. The first test calls the text reader directly; the others open the main window, place
 * a view on it, deliver records addressed to that view's ID and compare labels, rows, requests or
 * pixels. A mark taken before a view is made lets a test count the requests sent from then on. The
 * theme has to be set by Open before a view is built, because the expected sizes follow from its
 * metrics.
 */
#include "brevant/pages/weather/currentweatherlist.h"
#include "brevant/pages/weather/currentweatherwnd.h"

#include "brevant/pages/weather/tests/weatherfixture.h"
#include "brevant/ui/textlabel.h"

using namespace weathertest;

namespace {

using calendartest::Text;

// Turns a wire record into a message, so that Read can be called with no window and no dispatch in
// between.
CQMMSG Record(const WireRecord& wire) {
    CQMMSG record(wire.senderId, wire.messageId);
    record.PutData(wire.data.data(), static_cast<int>(wire.data.size()));
    return record;
}

std::vector<std::string> Texts(const CWeatherTexts& texts) {
    std::vector<std::string> out;
    for (const CQMString& t : texts.text) out.push_back(Text(t));
    return out;
}

// The same Read serves all the cases. A missing value keeps its unit behind the dash, as in "-
// mb", but missing sun times give empty strings.
TEST(WeatherTextsTest, EachValueHasItsFormAndMissingOnesADash) {
    struct Case {
        const char* name;
        Report report;
        std::vector<std::string> texts;
    };
    // Sunset is a real time here, 68400 / 3600 = 19 hours or 7:00 PM, yet a sunrise of 0 must
    // blank both times.
    Report early = Report();
    early.sunrise = 0;
    early.sunset = 68400;
    const std::vector<Case> cases = {
        {"every value", Report(),
         {"cloudy", "72\xBA", "45 %", "50\xBA", "70\xBA", "nw 5", "1013.25 mb", "10.00 mi", "6:30  AM", "7:00  PM"}},
        {"none", NoValues(), {"-", "-", "- %", "-", "-", "-", "- mb", "- mi", "", ""}},
        {"no sunrise", early, {"cloudy", "72\xBA", "45 %", "50\xBA", "70\xBA", "nw 5", "1013.25 mb", "10.00 mi", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQMMSG record = Record(ReportRecord(0, c.report));
        CWeatherTexts texts;
        ASSERT_TRUE(texts.Read(record));
        EXPECT_EQ(Texts(texts), c.texts);
    }
    // A record cut short must make Read fail without touching the texts already held, so text[0]
    // is set beforehand to show it.
    CQMMSG cut = Record(ReportRecord(0, Report(), 30));
    CWeatherTexts untouched;
    untouched.text[0] = CQMString("kept");
    EXPECT_FALSE(untouched.Read(cut));
    EXPECT_EQ(Text(untouched.text[0]), "kept");
}

class CurrentWeatherTest : public WeatherTest {
protected:
    // The result is in the order of CWeatherTexts, so its enumerators can index it.
    std::vector<std::string> Values(CCurrentWeatherWnd* view) {
        std::vector<std::string> out;
        for (int i = 0; i < CWeatherTexts::kCount; ++i) out.push_back(Text(view->GetValueLabel(i)->GetText()));
        return out;
    }
    std::vector<std::string> Rows(CCurrentWeatherList* list) {
        std::vector<std::string> out;
        for (int i = 0; i < list->GetCount(); ++i)
            out.push_back(Text(list->GetRow(i)->GetText()) + "=" + Text(list->GetRow(i)->GetValue()));
        return out;
    }
};

// Metric 7 = 24: "Temperature" is 132 pixels wide.
TEST_F(CurrentWeatherTest, FewerThanFiveRowsGiveThreeColumnsAndMoreTwo) {
    Open();
    // With rows of 24, a height of 100 holds four and 120 holds five. Ten values need three
    // columns of four but fit two of five.
    auto* low = Put(new CCurrentWeatherWnd(wnd, {0, 100, 800, 100}));
    auto* high = Put(new CCurrentWeatherWnd(wnd, {0, 220, 800, 120}));
    EXPECT_EQ(low->GetCaptionWidth(), 132);
    EXPECT_FALSE(low->IsTwoColumns());
    EXPECT_TRUE(high->IsTwoColumns());
    const auto at = [](CTextLabel* label) {
        return std::vector<int>({label->GetLeft(), label->GetTop(), label->GetWidth(), label->GetHeight()});
    };
    // Three columns: 280 | 320 | 200 wide. The first narrowed to 3 x 132 does not apply (268 <
    // 396); the middle one is 320 < 396 wide, inset by 8.
    EXPECT_EQ(at(low->GetCaptionLabel(CWeatherTexts::kCondition)), std::vector<int>({6, 0, 268, 24}));
    // The fourth row of the first column: 3 x 24 = 72.
    EXPECT_EQ(at(low->GetCaptionLabel(CWeatherTexts::kDewPoint)), std::vector<int>({6, 72, 268, 24}));
    EXPECT_EQ(at(low->GetCaptionLabel(CWeatherTexts::kWindChill)), std::vector<int>({288, 0, 304, 24}));
    // The last column starts at 280 + 320 = 600, and an inset of 6 on both sides leaves 188 of its
    // 200.
    EXPECT_EQ(at(low->GetCaptionLabel(CWeatherTexts::kSunset)), std::vector<int>({606, 24, 188, 24}));
    // Values: the row less the caption width, or less the caption's own extent + 5.
    EXPECT_EQ(at(low->GetValueLabel(CWeatherTexts::kTemperature)), std::vector<int>({138, 24, 136, 24}));
    // Glyphs are 12 wide, so "Condition" takes 9 x 12 + 5 = 113 and "Wind" 4 x 12 + 5 = 53.
    // Temperature above uses the common caption width: 6 + 132 = 138.
    EXPECT_EQ(at(low->GetValueLabel(CWeatherTexts::kCondition)), std::vector<int>({6 + 113, 0, 268 - 113, 24}));
    EXPECT_EQ(at(low->GetValueLabel(CWeatherTexts::kWind)), std::vector<int>({288 + 53, 24, 304 - 53, 24}));
    // Two columns of 400: 3 x 132 is not below 200, so the inset stays 6.
    EXPECT_EQ(at(high->GetCaptionLabel(CWeatherTexts::kWindChill)), std::vector<int>({6, 96, 388, 24}));
    EXPECT_EQ(at(high->GetCaptionLabel(CWeatherTexts::kWind)), std::vector<int>({406, 0, 388, 24}));
    EXPECT_EQ(Text(high->GetCaptionLabel(CWeatherTexts::kSunrise)->GetText()), "Sunrise");
    EXPECT_EQ(high->GetValueLabel(CWeatherTexts::kSunset)->GetTextFormat() & 7, 4);
}

TEST_F(CurrentWeatherTest, TheWindowAsksAtOnceAndOnEveryChangeAndShowsEachReport) {
    Open();
    // Taken before the window is made, since the first request goes out during construction.
    const std::size_t mark = Mark();
    auto* view = Put(new CCurrentWeatherWnd(wnd, {0, 100, 800, 120}));
    std::vector<WireRecord> asked = SentSince(mark, CWeatherReport::kMsgRequest);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].senderId, view->ID());
    EXPECT_TRUE(asked[0].data.empty());

    Deliver(WireRecord{view->ID(), CWeatherReport::kMsgChanged, {}});
    Deliver(WireRecord{view->ID(), CWeatherReport::kMsgChanged, {}});
    // One request from construction and one for each of the two changes: quick changes are not
    // merged.
    EXPECT_EQ(SentSince(mark, CWeatherReport::kMsgRequest).size(), 3u);

    Deliver(ReportRecord(view->ID(), Report()));
    const std::vector<std::string> shown = Values(view);
    EXPECT_EQ(shown[CWeatherTexts::kBarometer], "1013.25 mb");
    EXPECT_EQ(shown[CWeatherTexts::kSunset], "7:00  PM");
    // A report cut short changes nothing.
    Deliver(ReportRecord(view->ID(), NoValues(), 60));
    // The cut report carried no values, so taking even part of it would have shown dashes.
    EXPECT_EQ(Values(view), shown);
    Deliver(ReportRecord(view->ID(), NoValues()));
    EXPECT_EQ(Values(view)[CWeatherTexts::kBarometer], "- mb");
}

TEST_F(CurrentWeatherTest, TheListFillsItsOwnOrderAndACutReportLeavesItEmpty) {
    Open();
    const std::size_t mark = Mark();
    auto* list = Put(new CCurrentWeatherList(wnd, {0, 100, 400, 300}));
    ASSERT_EQ(SentSince(mark, CWeatherReport::kMsgRequest).size(), 1u);
    Deliver(ReportRecord(list->ID(), Report()));
    // The rows have an order of their own: wind chill is third here but fifth in CWeatherTexts.
    EXPECT_EQ(Rows(list), std::vector<std::string>({"Condition=cloudy", "Temperature=72\xBA", "Wind Chill=70\xBA",
                                                    "Humidity=45 %", "Dew Point=50\xBA", "Barometer=1013.25 mb",
                                                    "Visibility=10.00 mi", "Wind=nw 5", "Sunrise=6:30  AM",
                                                    "Sunset=7:00  PM"}));
    for (int i = 0; i < list->GetCount(); ++i) EXPECT_EQ(list->GetRow(i)->index, i);
    Deliver(WireRecord{list->ID(), CWeatherReport::kMsgChanged, {}});
    EXPECT_EQ(SentSince(mark, CWeatherReport::kMsgRequest).size(), 2u);
    // Unlike the window, which keeps its old values, the list ends up with no rows after a cut
    // report.
    Deliver(ReportRecord(list->ID(), Report(), 50));
    EXPECT_EQ(list->GetCount(), 0);
}

// Several changes within half a second cost one repaint of the list's parent, and none while
// the list is off the screen.
TEST_F(CurrentWeatherTest, TheListRepaintsHalfASecondAfterTheLastBurst) {
    Open();
    // The list needs a parent of its own here, because the repaint goes to the parent and hiding
    // the parent takes the list off the screen.
    auto* box = Put(new CQMWindow(wnd, {0, 100, 400, 300}, CQMWindow::kKindPlain));
    auto* list = new CCurrentWeatherList(box, box->GetClientRect());
    box->AddChild(list);
    Deliver(ReportRecord(list->ID(), Report()));
    list->ScheduleRedraw();
    Idle(300);
    EXPECT_TRUE(list->IsRedrawPending());
    // 300 + 201 = 501 ms since the last request, just past the half second.
    Idle(201);
    EXPECT_FALSE(list->IsRedrawPending());
    box->Show(0, 1);
    list->ScheduleRedraw();
    Idle(600);
    // The request stays pending while hidden, however long that lasts; it is not dropped.
    EXPECT_TRUE(list->IsRedrawPending());
}

// Each row shows its caption at the left and its value at the right edge less the margin.
TEST_F(CurrentWeatherTest, RowsDrawTheCaptionLeftAndTheValueRight) {
    Open();
    // Supplies the 4 in the margin of 6 worked out below.
    theme.SetMetric(39, 4);
    auto* list = Put(new CCurrentWeatherList(wnd, {0, 100, 400, 300}));
    list->SetFontSize(kSmallFont);
    list->SetTextColor(kTextColour);
    Deliver(ReportRecord(list->ID(), Report()));
    CDIBDC dc(400, 40);
    dc.FillRect(RGB(0, 0, 0), 0, 0, 400, 40);
    list->DrawItem(&dc, list->GetRow(0), 0, 39);
    // margin 0 + 4 + 2 = 6: "Condition" (108 wide) from there, "cloudy" (72) against the right end.
    std::vector<int> green;
    // Solid glyphs light every column they cover, so one scan line through the text gives its full
    // width.
    for (int x = 0; x < 400; ++x)
        if (*dc.GetPixelAddress(x, 20) == ToRGB565(kTextColour)) green.push_back(x);
    ASSERT_EQ(green.size(), 108u + 72u);
    EXPECT_EQ(green.front(), 6);
    EXPECT_EQ(green[107], 6 + 107);
    // The 72 value columns have no gap: the first of them is 71 before the last.
    EXPECT_EQ(green[108] + 71, green.back());
    // The value may end at 391 to 393, just short of the margin at 394.
    EXPECT_GT(green.back(), 400 - 6 - 4);
    EXPECT_LT(green.back(), 400 - 6);
}

}  // namespace
