/*
 * Checks the forecast list, the strip and its day tiles from the report to the drawn pixels. A
 * test delivers a report to a list or strip, which builds a row or tile per day; these ask for
 * icons under their own IDs, and the test answers with image records sent to those IDs. Drawing
 * goes into a bitmap filled with a known background, so an untouched pixel can be told from a
 * drawn one. Positions rest on the fixture's solid glyphs, half as wide as high, and on the theme
 * set by Open.
 */
#include "brevant/pages/weather/forecastdaywnd.h"
#include "brevant/pages/weather/forecastlist.h"
#include "brevant/pages/weather/forecaststrip.h"

#include "brevant/graphics/tests/pixelcheck.h"
#include "brevant/pages/weather/tests/weatherfixture.h"
#include "brevant/ui/textlabel.h"

using namespace weathertest;

namespace {

using calendartest::Text;

// Adds the reading of icon requests and pixels, and a list already filled with days, to the
// weather fixture.
class ForecastTest : public WeatherTest {
protected:
    // The icon requests since the mark, as {sender, day, width, height}.
    std::vector<std::vector<int>> IconRequests(std::size_t mark) {
        std::vector<std::vector<int>> out;
        for (const WireRecord& r : SentSince(mark, CForecastIcon::kMsgRequest)) {
            std::vector<int> row{r.senderId};
            for (std::int32_t v : IntsOf(r)) row.push_back(v);
            out.push_back(row);
        }
        return out;
    }
    std::uint16_t Pixel(CDIBDC& dc, int x, int y) { return *dc.GetPixelAddress(x, y); }
    // A list of 500 x 300 with a side margin of 0 + 4 + 2, filled from the days.
    CForecastList* FilledList(const std::vector<Day>& days) {
        // Set before the list is made; with the corner radius of 0 below it gives the margin of 6
        // that the pixel tests count from.
        theme.SetMetric(39, 4);
        auto* list = Put(new CForecastList(wnd, {0, 100, 500, 300}, 0));
        list->SetCornerRadius(0);
        Report report;
        report.days = days;
        Deliver(ReportRecord(list->ID(), report));
        return list;
    }
};

TEST_F(ForecastTest, TheListMakesARowPerDayUpToItsMaximumAndEachAsksForItsIcon) {
    Open();
    Report report;
    report.days = Days(5);
    // A maximum of 3 cuts the five days, 0 sets no limit, and 9 is more than there are.
    for (int maximum : {3, 0, 9}) {
        SCOPED_TRACE(maximum);
        // A fresh mark per pass keeps the requests of the earlier lists, which stay on the window,
        // out of the counts.
        const std::size_t mark = Mark();
        auto* list = Put(new CForecastList(wnd, {0, 100, 500, 300}, maximum));
        ASSERT_EQ(SentSince(mark, CWeatherReport::kMsgRequest).size(), 1u);
        Deliver(ReportRecord(list->ID(), report));
        const int rows = maximum == 3 ? 3 : 5;
        ASSERT_EQ(list->GetCount(), rows);
        std::vector<std::vector<int>> expected;
        for (int i = 0; i < rows; ++i) {
            CForecastItem* row = list->GetRow(i);
            EXPECT_EQ(row->index, i);
            EXPECT_EQ(row->GetHigh(), 80 + i);
            // Requests must come in row order, each with the row's ID, the day's index and the
            // icon's size.
            expected.push_back({row->ID(), i, 64, 64});
        }
        EXPECT_EQ(IconRequests(mark), expected);
        // Icon replies find their row by ID, so two rows must not share one.
        EXPECT_NE(list->GetRow(0)->ID(), list->GetRow(1)->ID());
    }
}

TEST_F(ForecastTest, ARowOfSmallItemsAsksForAnIconOf26AndTheListAsksAgainOnLinkUp) {
    Open();
    auto* list = Put(new CForecastList(wnd, {0, 100, 500, 300}, 0));
    // Both heights have to be set before the report arrives, because the rows ask for their icons
    // as they are made.
    list->SetRowHeight(20);
    list->SetTextHeight(20);
    Report report;
    report.days = Days(1);
    const std::size_t mark = Mark();
    Deliver(ReportRecord(list->ID(), report));
    ASSERT_EQ(IconRequests(mark).size(), 1u);
    EXPECT_EQ(IconRequests(mark)[0], std::vector<int>({list->GetRow(0)->ID(), 0, 26, 26}));
    list->OnConnectionChanged(1);
    list->OnConnectionChanged(0);
    // Two connection changes, one new request: only one of the two states makes the list ask
    // again.
    EXPECT_EQ(SentSince(mark, CWeatherReport::kMsgRequest).size(), 1u);
    // A report cut short leaves the list empty.
    Deliver(ReportRecord(list->ID(), report, 70));
    EXPECT_EQ(list->GetCount(), 0);
}

// The icon replies: a JPEG is brought to the asked size and shows no caption, a PNG is drawn
// through its alpha with its caption; anything else leaves the area empty. One reply per row.
TEST_F(ForecastTest, RowsDrawTheirIconAsItCameAndTakeOnlyTheFirstReply) {
    Open();
    CForecastList* list = FilledList(Days(4));
    ASSERT_EQ(list->GetCount(), 4);
    // The number after the message ID selects how the bytes are taken: 2 goes with the JPEG and 5
    // with the PNG. Row 2 gets 7 with a valid JPEG and must still end up without a picture.
    Deliver(ImageRecord(list->GetRow(0)->ID(), CForecastIcon::kMsgReply, 2, "jpeg", RedJpeg(16, 16)));
    Deliver(ImageRecord(list->GetRow(1)->ID(), CForecastIcon::kMsgReply, 5, "png", BluePng(32, 32, {0, 0, 32, 16})));
    Deliver(ImageRecord(list->GetRow(2)->ID(), CForecastIcon::kMsgReply, 7, "other", RedJpeg(16, 16)));
    // A later reply to a row that had one is no longer taken.
    Deliver(ImageRecord(list->GetRow(2)->ID(), CForecastIcon::kMsgReply, 2, "late", RedJpeg(16, 16)));
    // An arriving icon does not paint at once; it schedules the list's delayed redraw.
    EXPECT_TRUE(list->IsRedrawPending());

    const CForecastIcon& jpeg = list->GetRow(0)->GetIcon();
    ASSERT_NE(jpeg.GetImage(), nullptr);
    // The 16 x 16 JPEG has been enlarged to the 64 x 64 that the row asked for.
    EXPECT_EQ(std::vector<int>({jpeg.GetImage()->m_width, jpeg.GetImage()->m_height}), std::vector<int>({64, 64}));
    EXPECT_FALSE(jpeg.HasAlpha());
    EXPECT_TRUE(list->GetRow(1)->GetIcon().HasAlpha());
    // Arrived and having a picture are separate states. The late JPEG would have given this row an
    // image had it been taken.
    EXPECT_TRUE(list->GetRow(2)->GetIcon().HasArrived());
    EXPECT_EQ(list->GetRow(2)->GetIcon().GetImage(), nullptr);
    EXPECT_FALSE(list->GetRow(3)->GetIcon().HasArrived());

    const COLORREF back = RGB(40, 40, 40);
    // Draws one row alone into a bitmap of its size; the bottom edge passed is inclusive, 63 for a
    // height of 64.
    const auto row = [&](int index) {
        auto dc = std::make_unique<CDIBDC>(500, 64);
        dc->FillRect(back, 0, 0, 500, 64);
        list->DrawItem(dc.get(), list->GetRow(index), 0, 63);
        return dc;
    };
    // Left margin 0 + 4 + 2 = 6.
    auto red = row(0);
    // Only the five red bits of the RGB565 pixel are compared, since JPEG does not keep colours
    // exactly.
    EXPECT_EQ(Pixel(*red, 6 + 32, 32) & 0xF800, 0xF800);
    // One pixel left of the margin, to show that the icon does not start early.
    EXPECT_EQ(Pixel(*red, 5, 32), ToRGB565(back));
    auto blue = row(1);
    EXPECT_EQ(Pixel(*blue, 6 + 10, 10), ToRGB565(RGB(0, 0, 255)));
    EXPECT_EQ(Pixel(*blue, 6 + 50, 40), ToRGB565(back));  // clear half of the PNG, right of the caption
    // The caption "png" in the text colour over the icon's bottom: 24 high ending 4 above the row's end.
    EXPECT_EQ(Pixel(*blue, 6 + 10, 63 - 4 - 12), ToRGB565(kTextColour));
    auto none = row(2);
    EXPECT_EQ(Pixel(*none, 6 + 32, 32), ToRGB565(back));
    // Nothing at all before the reply came.
    auto waiting = row(3);
    // Samples the whole width, because the temperatures too are held back until the reply is in.
    for (int x = 0; x < 500; x += 7) ASSERT_EQ(Pixel(*waiting, x, 32), ToRGB565(back)) << x;
}

TEST_F(ForecastTest, TheRowShowsTemperaturesAndTheSlashOnlyWithBoth) {
    Open();
    std::vector<Day> days = Days(2);
    // The second day has a low but no high, so neither the high nor the slash may appear.
    days[1].high = kNoValue;
    days[1].low = 58;
    CForecastList* list = FilledList(days);
    // A reply without a usable picture is enough to release the row for drawing, and leaves the
    // icon area empty.
    for (int i = 0; i < 2; ++i) Deliver(ImageRecord(list->GetRow(i)->ID(), CForecastIcon::kMsgReply, 9, "", {}));
    const auto colours = [&](int index) {
        CDIBDC dc(500, 64);
        dc.FillRect(RGB(0, 0, 0), 0, 0, 500, 64);
        list->DrawItem(&dc, list->GetRow(index), 0, 63);
        // Cells from the right edge less 10 (at 484): high 30 + 15 = 45, "/" 10, low 45.
        // The colour of the first lit pixel down each column.
        std::vector<std::uint16_t> found;
        // The middles of the three cells, counted back from 484: the high covers 45 pixels, the
        // slash the next 10 and the low the 45 after that, so 22, 50 and 77 fall inside them.
        for (int x : {484 - 22, 484 - 50, 484 - 77}) {
            std::uint16_t lit = 0;
            for (int y = 0; y < 64 && !lit; ++y) lit = *dc.GetPixelAddress(x, y);
            found.push_back(lit);
        }
        return found;
    };
    const std::uint16_t red = ToRGB565(CForecastList::kHighColour);
    const std::uint16_t blue = ToRGB565(CForecastList::kLowColour);
    EXPECT_EQ(colours(0), std::vector<std::uint16_t>({red, ToRGB565(kTextColour), blue}));
    // The low stays in its own cell; it does not move right into the place of the missing high.
    EXPECT_EQ(colours(1), std::vector<std::uint16_t>({0, 0, blue}));
}

TEST_F(ForecastTest, TheTemperaturesStandInTheMiddleOfTheRow) {
    Open();
    CForecastList* list = FilledList(Days(1));
    Deliver(ImageRecord(list->GetRow(0)->ID(), CForecastIcon::kMsgReply, 9, "", {}));
    CDIBDC dc(500, 64);
    dc.FillRect(RGB(0, 0, 0), 0, 0, 500, 64);
    list->DrawItem(&dc, list->GetRow(0), 0, 63);
    for (int x : {484 - 22, 484 - 50, 484 - 77}) {  // high, "/" and low
        std::vector<int> lit;
        for (int y = 0; y < 64; ++y)
            if (Pixel(dc, x, y)) lit.push_back(y);
        ASSERT_FALSE(lit.empty()) << x;
        // The gap above the glyphs against the gap below them; one pixel of difference is allowed
        // for rounding.
        EXPECT_NEAR(lit.front(), 63 - lit.back(), 1) << x;
    }
}

TEST_F(ForecastTest, TheStripChoosesItsTilesByWidthAndFillsTheRestWithEmptyOnes) {
    Open(1280, 480);
    struct Case {
        int width;
        int tiles;
        int days;
        int columns;
        int filled;
    };
    // Without a tile count, 900 / 150 gives 6 tiles, 1200 / 150 = 8 is cut to 7, and 100 / 150 = 0
    // is raised to 1. A count of 9 is cut to 7 as well. In the last case the single tile stays
    // empty although the report has three days.
    for (const Case& c : std::vector<Case>{{900, 0, 4, 6, 4}, {1200, 0, 9, 7, 7}, {900, 9, 9, 7, 7}, {300, 0, 2, 2, 2},
                                           {100, 0, 3, 1, 0}}) {
        // Width and count in one number, such as 90009 for 900 wide with 9 tiles, to tell the
        // cases apart.
        SCOPED_TRACE(c.width * 100 + c.tiles);
        auto* strip = Put(new CForecastStrip(wnd, {0, 100, c.width, 120}, c.tiles));
        Report report;
        report.days = Days(c.days);
        Deliver(ReportRecord(strip->ID(), report));
        int columns = 0;
        int filled = 0;
        for (int i = 0; i < CForecastStrip::kMaxTiles; ++i)
            if (CForecastDayWnd* tile = strip->GetTile(i)) {
                ++columns;
                filled += !tile->IsEmptyTile();
                // Tiles share the width by whole-number division: seven in 900 are 128 apart, and
                // the 4 pixels left over belong to no tile.
                EXPECT_EQ(tile->GetLeft(), i * (c.width / (c.tiles > 0 ? 7 : std::max(1, std::min(7, c.width / 150)))));
            }
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(filled, c.filled);
    }
}

TEST_F(ForecastTest, AnEmptyTileIsFilledWithTheFaceColourInsideItsFrame) {
    Open();
    auto* strip = Put(new CForecastStrip(wnd, {0, 100, 900, 120}, 0));
    Report report;
    report.days = Days(4);
    Deliver(ReportRecord(strip->ID(), report));
    // Six tiles fit into 900 and four days fill slots 0 to 3, so slot 5 is an empty tile.
    CForecastDayWnd* empty = strip->GetTile(5);
    ASSERT_TRUE(empty && empty->IsEmptyTile());
    CDIBDC dc(150, 120);
    dc.FillRect(RGB(0, 0, 0), 0, 0, 150, 120);
    empty->Draw(&dc);
    // The corners keep the background: the fill covers 1 to 148 across and 1 to 118 down, leaving
    // a frame one pixel wide.
    EXPECT_EQ(*dc.GetPixelAddress(0, 0), 0);
    EXPECT_EQ(*dc.GetPixelAddress(1, 1), ToRGB565(kFaceColour));
    EXPECT_EQ(*dc.GetPixelAddress(148, 118), ToRGB565(kFaceColour));
    EXPECT_EQ(*dc.GetPixelAddress(149, 119), 0);
}

// h > 138 insets to 138; 114..138 keeps the rectangle; below, smaller fonts, and under t = 33
// no icon at all.
TEST_F(ForecastTest, TheTileLaysOutItsBandsByHeightAndAsksForAnIconOnlyWhenOneFits) {
    Open();
    Day day;
    day.high = kNoValue;
    day.low = 58;
    // Builds one day by hand. The fields must be put in the order Read takes them: time, high,
    // low, text.
    CQMMSG record(0, 0);
    CQMTime date;
    date.SetRaw(2026, 12, 0, 14, 0, 0, 0, 0);
    // 14 December 2026 is a Monday, the name the weekday label has to show.
    date.SetDay(14);
    record.PutTime(date);
    record.PutInt(day.high);
    record.PutInt(day.low);
    record.PutString(CQMString("sunny"));
    // Back to the start of the record, so that Read finds the fields just put in.
    record.ResetRead();
    CForecastDay forecast;
    ASSERT_TRUE(forecast.Read(record));
    struct Case {
        int height;
        int weekdayTop;
        int weekdayHeight;
        int iconSide;  // 0: none asked for
    };
    // 200 is above 138, 120 lies within 114 to 138, and 110 and 100 are below; of these two only
    // 110 still has room for an icon.
    for (const Case& c : std::vector<Case>{{200, 33, 26, 60}, {120, 0, 26, 46}, {110, 0, 24, 41}, {100, 15, 24, 0}}) {
        SCOPED_TRACE(c.height);
        const std::size_t mark = Mark();
        // The day index of 2 has to come back as the first number of the icon request.
        auto* tile = Put(new CForecastDayWnd(wnd, {0, 100, 150, c.height}, &forecast, 2));
        EXPECT_EQ(tile->GetWeekdayLabel()->GetTop(), c.weekdayTop);
        EXPECT_EQ(tile->GetWeekdayLabel()->GetHeight(), c.weekdayHeight);
        EXPECT_EQ(Text(tile->GetWeekdayLabel()->GetText()), "Monday");
        EXPECT_EQ(Text(tile->GetHighLabel()->GetText()), "-");
        EXPECT_EQ(Text(tile->GetLowLabel()->GetText()), "58");
        const std::vector<WireRecord> asked = SentSince(mark, CForecastIcon::kMsgRequest);
        if (c.iconSide == 0) {
            EXPECT_TRUE(asked.empty());
            // Without a request there is no sender, size or icon rectangle left to compare.
            continue;
        }
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].senderId, tile->ID());
        EXPECT_EQ(IntsOf(asked[0]), std::vector<std::int32_t>({2, c.iconSide, c.iconSide}));
        EXPECT_EQ(tile->GetIconRect().width, c.iconSide);
    }
}

TEST_F(ForecastTest, TheTileDrawsAPngIconThroughItsAlphaWithItsCaption) {
    Open();
    // Two tiles of 300 / 2 = 150 by 120, the size that gives an icon of 46.
    auto* strip = Put(new CForecastStrip(wnd, {0, 100, 300, 120}, 2));
    Report report;
    report.days = Days(2);
    Deliver(ReportRecord(strip->ID(), report));
    CForecastDayWnd* png = strip->GetTile(0);
    CForecastDayWnd* jpeg = strip->GetTile(1);
    const int side = png->GetIconRect().width;
    ASSERT_EQ(side, 46);
    // Only the top 20 rows of the PNG are opaque, which leaves clear rows for the background to
    // show through.
    Deliver(ImageRecord(png->ID(), CForecastIcon::kMsgReply, 5, "ab", BluePng(46, 46, {0, 0, 46, 20})));
    Deliver(ImageRecord(jpeg->ID(), CForecastIcon::kMsgReply, 2, "ab", RedJpeg(10, 10)));
    // The tile's sink is gone: a second reply finds no one.
    Deliver(ImageRecord(png->ID(), CForecastIcon::kMsgReply, 2, "late", RedJpeg(10, 10)));
    // Still the PNG: had the late JPEG replaced it, the alpha would be gone.
    EXPECT_TRUE(png->GetIcon()->HasAlpha());

    const COLORREF back = RGB(40, 40, 40);
    const auto drawn = [&](CForecastDayWnd* tile) {
        auto dc = std::make_unique<CDIBDC>(150, 120);
        dc->FillRect(back, 0, 0, 150, 120);
        tile->Draw(dc.get());
        return dc;
    };
    const CQMRect icon = png->GetIconRect();
    auto a = drawn(png);
    EXPECT_EQ(Pixel(*a, icon.x + 5, icon.y + 5), ToRGB565(RGB(0, 0, 255)));
    // Row 24 is below the 20 opaque rows and above the caption, so the background must be seen.
    EXPECT_EQ(Pixel(*a, icon.x + 5, icon.y + 24), ToRGB565(back));
    // Caption size 35 % of 46 = 16, clamped to 12..20, over the icon's last rows.
    EXPECT_EQ(Pixel(*a, icon.x + icon.width / 2, icon.Bottom() - 2), ToRGB565(kTextColour));
    auto b = drawn(jpeg);
    // The same spot in the JPEG tile has its red bits full; a green caption there would have none.
    EXPECT_EQ(Pixel(*b, icon.x + icon.width / 2, icon.Bottom() - 2) & 0xF800, 0xF800);
}

}  // namespace
