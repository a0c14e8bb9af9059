// The pool controls of layout pages, each with its own model from the fake controller: the
// status window's rows and values and the circuit grid's tiles, and what both ask for.
#include <gtest/gtest.h>

#include "brevant/pages/control/pool/poolcircuitgrid.h"
#include "brevant/pages/control/pool/poolstatuswnd.h"
#include "brevant/pages/control/pool/tests/poolfixture.h"
#include "brevant/ui/popupwnd.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"

namespace {

using namespace pooltest;
using calendartest::Text;
using poolrecords::Status;

// The status lives behind a shared pointer, so a test can set it through status() before or after
// Serve and the next reply carries the values of that moment. Controls are handed to Put as they
// are created, and each one asks for its own data under its own window ID.
class PoolLayoutControlTest : public PoolViewTest {
protected:
    // The controller answers the configuration, and each status request with the status as it
    // stands then.
    void Serve() {
        // Both answers are registered before Open, so a request sent while the panel opens already
        // finds them.
        ServeConfiguration(config);
        // The lambda captures this copy of the pointer instead of the fixture, and so keeps the
        // status alive by itself.
        auto shared = m_pStatus;
        Answer(pool::kMsgStatusRequest, [shared](const WireRecord& r) {
            // The reply goes back to the sender's ID. With two controls on the page each gets its
            // own record, and neither is updated by the other's.
            return poolrecords::StatusRecord(r.senderId, *shared, pool::kMsgStatusReply);
        });
        Open();
    }
    Status& status() { return *m_pStatus; }
    CPoolStatusWnd* StatusWnd(int height = 300) {
        // The width of 400 is relied on by the row test, which expects the values at 65 percent of
        // it.
        return Put(new CPoolStatusWnd(wnd, {10, PageRect().y, 400, height}, RGB(250, 240, 10), 20, 7));
    }
    CPoolCircuitGrid* Grid(int fontSize = 20) {
        // The tile test computes its expected shape from the same 600 x 300, so a change here has
        // to be made there too.
        return Put(new CPoolCircuitGrid(wnd, {0, PageRect().y, 600, 300}, fontSize, 7));
    }
    static std::vector<int> RowIds(CPoolStatusWnd* w) {
        std::vector<int> ids;
        for (const auto& row : w->GetRows()) ids.push_back(row.id);
        return ids;
    }
    // A row that is not listed gives "(none)", which keeps a missing row apart from one whose
    // label is still empty.
    static std::string Value(CPoolStatusWnd* w, int id) {
        for (const auto& row : w->GetRows())
            if (row.id == id) return Text(row.value->GetText());
        return "(none)";
    }

private:
    // Shared with the responder, which may still run while the test ends.
    std::shared_ptr<Status> m_pStatus = std::make_shared<Status>();
};

TEST_F(PoolLayoutControlTest, StatusRowsFollowTheSpaTheChemistryAndTheHeight) {
    using R = CPoolStatusWnd::Row;
    // The spa circuit brings four rows, the chemistry controller one. At 251 the twelve rows still
    // fit in, 251 / 12 = 20 pixels each; at 250 the remotes row gives way and eleven rows of 22
    // remain. Height alone drops nothing: without the chemistry row even a window 100 high keeps
    // its remotes, at 9 pixels a row.
    const struct {
        bool spa;
        std::uint32_t equipment;
        int height;
        std::vector<int> rows;
    } cases[] = {
        {true, 0, 300, {R::kAirTemperature, R::kPoolTemperature, R::kSpaTemperature, R::kPoolSetPoint, R::kSpaSetPoint,
                        R::kPoolHeatMode, R::kPoolHeatStatus, R::kSpaHeatMode, R::kSpaHeatStatus, R::kRemotes, R::kFreeze}},
        {false, 0, 200, {R::kAirTemperature, R::kPoolTemperature, R::kPoolSetPoint, R::kPoolHeatMode, R::kPoolHeatStatus,
                         R::kRemotes, R::kFreeze}},
        {true, CPoolModel::kChemistryController, 251,
         {R::kAirTemperature, R::kPoolTemperature, R::kSpaTemperature, R::kPoolSetPoint, R::kSpaSetPoint, R::kPoolHeatMode,
          R::kPoolHeatStatus, R::kSpaHeatMode, R::kSpaHeatStatus, R::kPhOrp, R::kRemotes, R::kFreeze}},
        {true, CPoolModel::kChemistryController, 250,
         {R::kAirTemperature, R::kPoolTemperature, R::kSpaTemperature, R::kPoolSetPoint, R::kSpaSetPoint, R::kPoolHeatMode,
          R::kPoolHeatStatus, R::kSpaHeatMode, R::kSpaHeatStatus, R::kPhOrp, R::kFreeze}},
        {true, 0, 100, {R::kAirTemperature, R::kPoolTemperature, R::kSpaTemperature, R::kPoolSetPoint, R::kSpaSetPoint,
                        R::kPoolHeatMode, R::kPoolHeatStatus, R::kSpaHeatMode, R::kSpaHeatStatus, R::kRemotes, R::kFreeze}},
    };
    // Each case starts again from this copy. Erasing from the already shortened list would take
    // away a circuit other than the spa.
    Configuration base = config;
    for (const auto& k : cases) {
        config = base;
        // The spa is the first circuit of the fixture's configuration.
        if (!k.spa) config.circuits.erase(config.circuits.begin());
        config.equipment = k.equipment;
        // The configuration has to be served before the window is created, since the window builds
        // its own model from it. The panel itself is opened once, on the first pass.
        ServeConfiguration(config);
        if (!wnd) Open();
        CPoolStatusWnd* w = StatusWnd(k.height);
        EXPECT_EQ(RowIds(w), k.rows) << k.spa << " " << k.equipment << " " << k.height;
        // Integer division leaves the remainder unused at the bottom: 300 / 11 gives rows of 27,
        // so the last one starts at 270 and ends 3 pixels above the edge.
        const int rowHeight = k.height / static_cast<int>(k.rows.size());
        const auto& last = w->GetRows().back();
        EXPECT_EQ(last.value->GetTop(), rowHeight * (static_cast<int>(k.rows.size()) - 1));
        // 400 * 65 / 100 puts the value column at 260, whatever the number of rows.
        EXPECT_EQ(last.value->GetLeft(), 400 * 65 / 100);
        EXPECT_EQ(last.value->GetHeight(), rowHeight);
    }
}

TEST_F(PoolLayoutControlTest, TheStatusWindowAsksEveryTenSecondsAndShowsTheValues) {
    // The equipment flag makes the window list the pH row and send the chemistry request, so it
    // must be set before the configuration is served.
    config.equipment = CPoolModel::kChemistryController;
    config.circuits[0].name = "High Temp";
    status().air = 64;
    // The first body is shown as the pool, 82 degrees with a set point of 84, the second as the
    // spa at 101 with its heating off.
    status().bodies = {{82, 2, 84, 70, 3}, {101, 0, 104, 0, 0}};
    status().flags = {1, 1, 0, 0, 0};
    Serve();
    // pH 7.45 and ORP 650 in entries 1-4 of the chemistry block.
    Answer(pool::kMsgChemistryRequest, [](const WireRecord& r) {
        CQMMSG reply(r.senderId, pool::kMsgChemistryReply);
        reply.PutInt(CPoolModel::kChemistryEntries);
        std::vector<std::uint8_t> block(CPoolModel::kChemistryEntries);
        // Each value takes two bytes, the high one first: 2 * 256 + 233 = 745, shown as 7.45, and
        // 2 * 256 + 138 = 650. Entry 0 stays zero and is not part of either.
        block[1] = 2, block[2] = 233, block[3] = 2, block[4] = 138;
        for (std::uint8_t b : block) reply.PutByte(b);
        return WireRecord::From(reply);
    });
    // The mark comes before the window because the first requests go out while it is being put up,
    // not after the first interval.
    const std::size_t mark = Mark();
    CPoolStatusWnd* w = StatusWnd();
    std::vector<WireRecord> asked = SentSince(mark, pool::kMsgStatusRequest);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].senderId, w->ID());
    EXPECT_EQ(IntsOf(asked[0]), (std::vector<std::int32_t>{0}));
    std::vector<WireRecord> chemistry = SentSince(mark, pool::kMsgChemistryRequest);
    ASSERT_EQ(chemistry.size(), 1u);
    EXPECT_EQ(chemistry[0].senderId, w->ID());
    // Status and chemistry arrive as separate replies. Waiting for one value of each makes sure
    // that both are in before the rest is compared.
    EXPECT_TRUE(PumpUntil([&] {
        return Value(w, CPoolStatusWnd::kPoolTemperature) == "82 F" && Value(w, CPoolStatusWnd::kPhOrp) == "7.45 / 650";
    }));

    const std::vector<std::pair<int, std::string>> shown = {
        {CPoolStatusWnd::kAirTemperature, "64 F"}, {CPoolStatusWnd::kPoolSetPoint, "84 F"},
        {CPoolStatusWnd::kPoolHeatMode, "Heater"}, {CPoolStatusWnd::kPoolHeatStatus, "Heater On"},
        {CPoolStatusWnd::kSpaTemperature, "101 F"}, {CPoolStatusWnd::kSpaHeatMode, "Off"},
        {CPoolStatusWnd::kRemotes, "Enabled"},     {CPoolStatusWnd::kFreeze, "Yes"},
    };
    for (const auto& [id, text] : shown) EXPECT_EQ(Value(w, id), text) << id;
    // With a spa the third row is its temperature. The circuit "High Temp" gives "High
    // Temperature", not "High Temp Temperature".
    EXPECT_EQ(Text(w->GetRows()[2].caption), "High Temperature") << "the spa's short name";
    EXPECT_EQ(Text(w->GetRows()[0].caption), "Air Temperature");

    const std::size_t later = Mark();
    // Half an interval must pass in silence; the second half and one millisecond more go just past
    // the timer, which sends one request of each kind.
    Idle(CPoolStatusWnd::kRequestMs / 2);
    EXPECT_TRUE(SentSince(later, pool::kMsgStatusRequest).empty());
    Idle(CPoolStatusWnd::kRequestMs / 2 + 1);
    EXPECT_EQ(SentSince(later, pool::kMsgStatusRequest).size(), 1u);
    EXPECT_EQ(SentSince(later, pool::kMsgChemistryRequest).size(), 1u);
}

// While a popup blocks it the window keeps its labels; the next record shows what the model
// has by then.
TEST_F(PoolLayoutControlTest, BlockedControlsKeepTheirValuesUntilTheNextRecord) {
    status().air = 64;
    Serve();
    CPoolStatusWnd* w = StatusWnd();
    CPoolCircuitGrid* grid = Grid();
    // The first value has to be on the label before the popup opens, or there would be nothing to
    // keep.
    ASSERT_TRUE(PumpUntil([&] { return Value(w, CPoolStatusWnd::kAirTemperature) == "64 F"; }));

    CPopupWnd popup(wnd, {100, 100, 200, 100}, CQMString("Busy"));
    Animated([&] { wnd->OpenPopupWindow(&popup); });
    // Changing a copy leaves the served status at 64, so the new values can come just from the
    // records delivered by hand.
    Status s = status();
    s.air = 71;
    s.circuits = {{1, 1}};
    // Each control has its own model, so the record is delivered twice, once to each ID.
    Deliver(poolrecords::StatusRecord(w->ID(), s));
    Deliver(poolrecords::StatusRecord(grid->ID(), s));
    // The record reaches the model even while the window is blocked; just the label and the tile
    // colour are held back.
    EXPECT_EQ(w->GetModel()->m_nAirTemperature, 71);
    EXPECT_EQ(Value(w, CPoolStatusWnd::kAirTemperature), "64 F");
    EXPECT_EQ(grid->GetTiles()[0].label->GetTextColor(), grid->GetOffText());
    // The popup is a local object and has to be closed before it goes out of scope.
    wnd->ClosePopup(0);

    // A third value, 72, shows that the label follows the new record and is not catching up with
    // the 71 it missed.
    s.air = 72;
    Deliver(poolrecords::StatusRecord(w->ID(), s));
    Deliver(poolrecords::StatusRecord(grid->ID(), s));
    EXPECT_EQ(Value(w, CPoolStatusWnd::kAirTemperature), "72 F");
    EXPECT_EQ(grid->GetTiles()[0].label->GetTextColor(), CPoolCircuitGrid::kOnText);
}

TEST(PoolCircuitGridShape, TheAspectSearch) {
    // Columns are added until a tile is no wider than the target times its height. For 12 tiles in
    // 600 x 300 one column gives 600 x 25, 24 to 1, and two give 300 x 50, 6 to 1, which is
    // accepted. The font ends at most 2 below the tile height, so 60 becomes 48 on a tile of 50,
    // and does not fall below 1.
    const struct {
        int count, width, height, font;
        CPoolCircuitGrid::Shape shape;
    } cases[] = {
        {12, 600, 300, 20, {2, 6, 300, 50, 20}},
        {12, 600, 300, 60, {2, 6, 300, 50, 48}},  // the target goes to 8.0 and 7.0 and changes nothing
        {12, 600, 300, 50, {2, 6, 300, 50, 48}},
        {1, 600, 300, 20, {1, 1, 600, 300, 20}},
        {4, 900, 100, 20, {2, 2, 450, 50, 20}},
        {4, 900, 100, 60, {3, 2, 300, 50, 48}},  // 450 x 50 is wider than 8.0, not than 9.0
        {3, 30, 300, 20, {1, 3, 30, 100, 20}},
        // Areas lower than their rows: tiles of one pixel, no division by zero.
        {12, 20, 5, 20, {3, 4, 6, 1, 1}},
        {5, 100, 0, 20, {13, 1, 7, 1, 1}},  // the font lowers the target to 7.0
        {6, 0, 0, 20, {1, 6, 0, 1, 1}},
    };
    for (const auto& k : cases) {
        const CPoolCircuitGrid::Shape s = CPoolCircuitGrid::ComputeShape(k.count, k.width, k.height, k.font);
        // Comparing the five numbers as vectors prints all of them when a case fails.
        EXPECT_EQ(std::vector<int>({s.columns, s.rows, s.tileWidth, s.tileHeight, s.font}),
                  std::vector<int>({k.shape.columns, k.shape.rows, k.shape.tileWidth, k.shape.tileHeight, k.shape.font}))
            << k.count << " in " << k.width << " x " << k.height << " at " << k.font;
    }
}

TEST_F(PoolLayoutControlTest, TilesGoDownEachColumnLedBySpaPoolAndFunction5) {
    // Added behind the other circuits, the heater still has to come third: function 5 puts it
    // after the spa and the pool.
    config.circuits.push_back({40, "Heater", 5, 2, 9});
    // This circuit must get no tile, as the list of names below shows.
    config.circuits.push_back({41, "Never", 0, 6, 10});
    // The states come in another order than the tiles and are matched by circuit ID, so 1 and 40
    // light the first and the third tile.
    status().circuits = {{1, 1}, {6, 0}, {40, 1}, {99, 1}, {10, 0}, {3, 0}, {20, 0}};  // 99: no such circuit
    Serve();
    const std::size_t mark = Mark();
    CPoolCircuitGrid* grid = Grid();
    EXPECT_EQ(IntsOf(SentSince(mark, pool::kMsgStatusRequest).at(0)), (std::vector<std::int32_t>{0}));
    std::vector<std::string> names;
    for (const auto& tile : grid->GetTiles()) names.push_back(Text(tile.label->GetText()));
    EXPECT_EQ(names, (std::vector<std::string>{"Spa", "Pool", "Heater", "Cleaner", "Aux 7", "Pool Light"}));

    const int inset = CTheme::CurrentMetric(39);
    // Seven tiles are laid out, the six circuits and the alert tile, in the area left inside the
    // inset on all four sides.
    const CPoolCircuitGrid::Shape shape = CPoolCircuitGrid::ComputeShape(7, 600 - 2 * inset, 300 - 2 * inset, 20);
    // With a single column, going down the columns could not be told from going along the rows.
    ASSERT_GT(shape.columns, 1);
    for (std::size_t i = 0; i < grid->GetTiles().size(); ++i) {
        const int n = static_cast<int>(i);
        CTextLabel* label = grid->GetTiles()[i].label;
        // The quotient is the column and the remainder the row: with four rows, tile 5 lies in
        // column 1, row 1. The label leaves 3 pixels free at each side of its tile.
        EXPECT_EQ(label->GetLeft(), inset + n / shape.rows * shape.tileWidth + 3) << i;
        EXPECT_EQ(label->GetTop(), inset + n % shape.rows * shape.tileHeight + 1) << i;
        EXPECT_EQ(label->GetWidth(), shape.tileWidth - 6);
        EXPECT_EQ(label->GetFontSize(), shape.font);
    }
    // The alert tile has index 6, straight after the last circuit.
    EXPECT_EQ(grid->GetAlertTile()->GetLeft(), inset + 6 / shape.rows * shape.tileWidth + 3);

    // Tiles have the off colour until the first reply, so the colours are compared after the first
    // tile has lit.
    ASSERT_TRUE(PumpUntil([&] { return grid->GetTiles()[0].label->GetTextColor() == CPoolCircuitGrid::kOnText; }));
    const std::vector<COLORREF> colours = {CPoolCircuitGrid::kOnText, grid->GetOffText(), CPoolCircuitGrid::kOnText,
                                           grid->GetOffText(), grid->GetOffText(), grid->GetOffText()};
    for (std::size_t i = 0; i < colours.size(); ++i) EXPECT_EQ(grid->GetTiles()[i].label->GetTextColor(), colours[i]) << i;
}

// The tiles on the screen: faces of the tile colour, lit text in green, and the alert tile
// seen only while the controller has alerts it reports.
TEST_F(PoolLayoutControlTest, TheGridOnTheScreen) {
    const struct {
        std::int32_t available;
        std::int32_t alerts;
        bool seen;
    } cases[] = {{1, 0, false}, {1, 2, true}, {0, 2, false}, {1, 1, true}};
    status().circuits = {{1, 1}, {6, 0}, {10, 0}, {3, 0}, {20, 0}};
    for (const auto& k : cases) {
        config.alerts = k.available;
        // The responder shares this status, so later passes need a new configuration but no new
        // responder.
        status().words[6] = k.alerts;
        if (!wnd) {
            Serve();
            UseFont(u"SpaolCenxuAt7igh", 20);
        } else {
            ServeConfiguration(config);
        }
        CPoolCircuitGrid* grid = Grid();
        // Circuit states and alerts travel in one status record; once the spa is lit, the alerts
        // have arrived too.
        ASSERT_TRUE(PumpUntil([&] { return grid->GetTiles()[0].label->GetTextColor() == CPoolCircuitGrid::kOnText; }));
        PaintScreen();
        // Searches the window's whole screen rectangle, in the screen's 16-bit colours, as the
        // place of the glyphs is not known here.
        const auto hasPixel = [&](const CQMWindow* w, std::uint16_t colour) {
            const CQMRect r = w->GetScreenRect();
            for (int y = r.y; y < r.y + r.height; ++y)
                for (int x = r.x; x < r.x + r.width; ++x)
                    if (ScreenPixel(x, y) == colour) return true;
            return false;
        };
        const CQMWindow* spa = grid->GetTiles()[0].label;
        const CQMWindow* pool = grid->GetTiles()[1].label;
        const CQMRect face = spa->GetScreenRect();
        // A point 8 pixels in at half height is taken as bare face, to the left of the text.
        EXPECT_EQ(ScreenPixel(face.x + 8, face.y + face.height / 2), ToRGB565(grid->GetTileFace()));
        EXPECT_TRUE(hasPixel(spa, ToRGB565(CPoolCircuitGrid::kOnText)));
        EXPECT_FALSE(hasPixel(pool, ToRGB565(CPoolCircuitGrid::kOnText)));
        EXPECT_TRUE(hasPixel(pool, ToRGB565(grid->GetOffText())));
        const CQMWindow* alerts = grid->GetAlertTile();
        const CQMRect a = alerts->GetScreenRect();
        // A hidden alert tile must show the grid's own face at its place, not an empty tile.
        EXPECT_EQ(ScreenPixel(a.x + 8, a.y + a.height / 2), ToRGB565(k.seen ? grid->GetTileFace() : grid->GetFaceColor()))
            << k.available << " " << k.alerts;
        EXPECT_EQ(hasPixel(alerts, ToRGB565(CPoolCircuitGrid::kAlertText)), k.seen) << k.available << " " << k.alerts;
    }
}

}  // namespace
