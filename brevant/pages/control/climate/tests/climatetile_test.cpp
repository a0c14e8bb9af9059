// The climate tab built by the frame from the controller's tab list: its items, groups and
// models from the thermostat list, the display code, and the temperature text it sets.
#include "brevant/pages/control/climate/climatetile.h"

#include <algorithm>
#include <array>
#include <map>

#include "brevant/core/temperaturetext.h"
#include "brevant/pages/control/climate/tests/climatefixture.h"
#include "brevant/pages/control/climate/tests/thermostatrecords.h"
#include "brevant/pages/control/climate/tstat.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/fontserver.h"
#include "platform/programpath.h"
#include "tests/support/fontfilemaker.h"
#include "tests/support/pagefixture.h"

namespace {

namespace tr = thermostatrecords;
using qmtest::WireRecord;
using thermostatrecords::Text;

using Item = thermostatrecords::ListItem;

using ClimateTileTest = climatetest::ClimateTest;

TEST_F(ClimateTileTest, ItemsGroupsAndModelsComeFromTheThermostatList) {
    ServeDisplayCode(2);
    ServeList({{5, "Hall"},
               {0, "Upstairs", CClimateTile::kGroupHeader, "Upstairs", 2},
               {6, "Bed"},
               {7, "Bath", CClimateTile::kNoModel},
               {8, "Porch"}},
              3);
    CClimateTile* tile = Build();
    ASSERT_NE(tile, nullptr);
    ASSERT_EQ(tile->GetItemCount(), 4);
    const char* names[] = {"Hall", "Bed", "Bath", "Porch"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tile->GetItem(i)->GetName(), CQMString(names[i])) << i;
    ASSERT_EQ(tile->GetGroupCount(), 1);
    EXPECT_EQ(tile->GetFlags(), 0x2u);
    EXPECT_EQ(tile->GetItem(0)->GetWidthShare(), 17000 / (200 + tile->GetTileIconInset()));

    EXPECT_EQ(tile->GetModelCount(), 3);
    EXPECT_EQ(tile->GetModel(tile->GetItem(2)), nullptr);
    for (int id : {5, 6, 8}) {
        ASSERT_NE(tile->FindModel(id), nullptr) << id;
        EXPECT_EQ(tile->GetModel(tile->GetItem(id == 5 ? 0 : id == 6 ? 1 : 3)), tile->FindModel(id));
    }
    EXPECT_EQ(tile->FindModel(7), nullptr);
    // Every model asks its configuration, subscribes and asks its status.
    for (std::int16_t id : {CThermostat::kMsgConfigRequest, CThermostat::kMsgSubscribe, CThermostat::kMsgStatusRequest})
        for (int n = 0; n < 3; ++n) EXPECT_TRUE(controller.WaitForRecord(id)) << id << " " << n;
    EXPECT_EQ(GetTemperatureDisplayCode(), 2);
}

TEST_F(ClimateTileTest, AListCutShortEndsAtTheLastWholeItem) {
    ServeDisplayCode(0);
    // Four entries announced; the last one loses its reserved int.
    ServeList({{5, "Hall"}, {0, "Up", CClimateTile::kGroupHeader, "Up", 3}, {6, "Bed"}, {7, "Bath"}}, 4, 4);
    CClimateTile* tile = Build();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->GetItemCount(), 2);
    EXPECT_EQ(tile->GetModelCount(), 2);
    ASSERT_EQ(tile->GetGroupCount(), 1);
}

TEST_F(ClimateTileTest, AnUnknownDisplayCodeIsAskedAgainOnlyWhileUnknown) {
    ServeDisplayCode(-1);
    ServeList({{5, "Hall"}}, 1);
    CClimateTile* tile = Build();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(GetTemperatureDisplayCode(), -1);

    ServeDisplayCode(3);
    EXPECT_TRUE(EnsureTemperatureDisplayCode());
    EXPECT_EQ(GetTemperatureDisplayCode(), 3);
    ServeDisplayCode(0);
    EXPECT_TRUE(EnsureTemperatureDisplayCode());  // known: not asked again
    EXPECT_EQ(GetTemperatureDisplayCode(), 3);
}

TEST_F(ClimateTileTest, ANoticeOfAModelRedrawsOnlyItsItems) {
    ServeDisplayCode(0);
    ServeList({{5, "Hall"}, {6, "Bed"}}, 2);
    CClimateTile* tile = Build();
    ASSERT_NE(tile, nullptr);
    for (int i = 0; i < 2; ++i) tile->GetItem(i)->SetImageValid(1);
    tile->FindModel(6)->Broadcast(6, CThermostat::kNotifyStatus);
    EXPECT_EQ(tile->GetItem(0)->IsImageValid(), 1);
    EXPECT_EQ(tile->GetItem(1)->IsImageValid(), 0);
}

TEST_F(ClimateTileTest, ReleasingThePagesReturnsToTheTemperatureView) {
    ServeDisplayCode(0);
    ServeList({{5, "Hall"}}, 1);
    CClimateTile* tile = Build();
    ASSERT_NE(tile, nullptr);
    CClimateTile::SetLastView(8);
    tile->ReleasePages(nullptr);
    EXPECT_EQ(CClimateTile::GetLastView(), 1);
}

// Tiles drawn from a thermostat of the house's configuration and a scripted status.
class ClimateTileDrawing : public ClimateTileTest {
protected:
    static constexpr COLORREF kFace = RGB(0, 0, 0);
    static constexpr COLORREF kText = RGB(255, 255, 255);
    static constexpr COLORREF kDim = RGB(128, 128, 128);

    void SetUp() override {
        ClimateTileTest::SetUp();
        UseSolidFont(fontSizes);
        theme.SetColour(1, kDim);
        theme.SetColour(2, kFace);
        theme.SetColour(3, kText);
    }
    // The tile of a thermostat in mode, with the active bits; withConfig false leaves it unconfigured.
    CClimateTile* BuildWith(int mode, int active, bool withConfig = true) {
        ServeDisplayCode(0);
        ServeList({{5, "Hall"}}, 1);
        if (withConfig) ServeConfig(tr::HallConfig());
        tr::Status status;
        status.mode = mode;
        status.active = active;
        ServeStatus(status);
        CClimateTile* tile = Build();
        model = tile ? tile->FindModel(5) : nullptr;
        if (model) {
            EXPECT_TRUE(PumpUntil([&] { return model->GetHVACMode() == mode && (!withConfig || model->IsConfigured()); }));
        }
        return tile;
    }
    // Counts of the tile's pixels of each colour, drawn on the face colour.
    std::map<std::uint16_t, int> Draw(CClimateTile* tile) {
        const CQMRect size = tile->GetItemSize(tile->GetItem(0));
        CDIBDC image(size.width, size.height);
        image.FillRect(kFace, 0, 0, size.width, size.height);
        tile->DrawItem(nullptr, &image, tile->GetItem(0), 0);
        std::map<std::uint16_t, int> counts;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) ++counts[*image.GetPixelAddress(x, y)];
        return counts;
    }
    static int Count(const std::map<std::uint16_t, int>& counts, COLORREF colour) {
        auto at = counts.find(ToRGB565(colour));
        return at == counts.end() ? 0 : at->second;
    }

    CThermostat* model = nullptr;
    std::vector<int> fontSizes{20};
};

struct TileCase {
    int mode;
    bool text, dim, cool, heat;
};

class ClimateTileModes : public ClimateTileDrawing, public ::testing::WithParamInterface<TileCase> {};

TEST_P(ClimateTileModes, TheModeDecidesWhatTheTileShows) {
    const TileCase& c = GetParam();
    CClimateTile* tile = BuildWith(c.mode, 0);
    ASSERT_NE(model, nullptr);
    auto counts = Draw(tile);
    EXPECT_EQ(Count(counts, kText) > 0, c.text);
    EXPECT_EQ(Count(counts, CClimateTile::DimTextColor()) > 0, c.dim);
    // The set points' tile colours are the theme's colours 5 and 7.
    const COLORREF cool = CTheme::CurrentColour(5), heat = CTheme::CurrentColour(7);
    ASSERT_NE(ToRGB565(cool), ToRGB565(heat));
    EXPECT_EQ(Count(counts, cool) > 0, c.cool);
    EXPECT_EQ(Count(counts, heat) > 0, c.heat);
}

INSTANTIATE_TEST_SUITE_P(Modes, ClimateTileModes,
                         ::testing::Values(TileCase{1, true, false, false, true},   // heat: mask 2
                                           TileCase{2, true, false, true, false},   // cool: mask 1
                                           TileCase{3, true, false, true, true},    // auto: mask 3
                                           TileCase{9, false, true, false, false},  // mask 0: dimmed alone
                                           TileCase{5, true, false, false, false})); // offline

// Which of blue and red leads at the body's left and right ends: the band of the set points.
TEST_F(ClimateTileDrawing, TheBandRunsInTheColoursOfTheModesSetPoints) {
    const struct {
        int mode;
        const char* ends;  // left, right: B blue, R red, - neither
    } cases[] = {{2, "BB"}, {1, "RR"}, {3, "BR"}, {9, "--"}};
    for (const auto& c : cases) {
        CClimateTile* tile = BuildWith(c.mode, 0);
        ASSERT_NE(tile, nullptr);
        const CQMRect size = tile->GetItemSize(tile->GetItem(0));
        CDIBDC image(size.width, size.height);
        image.FillRect(RGB(90, 90, 90), 0, 0, size.width, size.height);
        tile->DrawItemBackground(&image, tile->GetItem(0));
        const int y = tile->GetTileIconInset() + size.height / 3;
        std::string ends;
        for (int x : {tile->GetTileIconInset() / 4 + 12, size.width - 14}) {
            const std::uint16_t p = *image.GetPixelAddress(x, y);
            const int red = p >> 11 << 3, blue = (p & 0x1F) << 3;
            ends += blue > red + 40 ? 'B' : red > blue + 40 ? 'R' : '-';
        }
        EXPECT_EQ(ends, c.ends) << c.mode;
        TearDown();
        SetUp();
    }
}

TEST_F(ClimateTileDrawing, APulseStepRedrawsOnlyTheSetPointThird) {
    CClimateTile* tile = BuildWith(2, 1);
    ASSERT_NE(tile, nullptr);
    const CQMRect size = tile->GetItemSize(tile->GetItem(0));
    CDIBDC image(size.width, size.height);
    const COLORREF marker = RGB(10, 200, 10);
    image.FillRect(marker, 0, 0, size.width, size.height);
    CQMRect changed;
    ASSERT_TRUE(tile->OnLevelChanged(nullptr, 0, tile->GetItem(0), &image, &changed));
    CQMRect body{0, tile->GetTileIconInset(), size.width, size.height - tile->GetTileIconInset()};
    body.Inset(4, 4);
    EXPECT_EQ(changed, (CQMRect{body.x + body.width - body.width / 3, body.y, body.width / 3, body.height}));
    int inside = 0, outside = 0;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
            const bool drawn = *image.GetPixelAddress(x, y) != ToRGB565(marker);
            (changed.IsPointInside(x, y) ? inside : outside) += drawn;
        }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

// Tiles drawn with many font sizes, so that the fit decides; the mode is the parameter.
class ClimateTileFit : public ClimateTileDrawing, public ::testing::WithParamInterface<int> {
protected:
    ClimateTileFit() {
        fontSizes.clear();
        for (int size = 10; size <= 60; size += 2) fontSizes.push_back(size);
    }
};

// The set points are drawn in the temperature's font, clipped to their part of the body: the font
// is one at which they show whole, right of the temperature (the temperature's part alone let
// the font grow until only the set point's middle showed) and clear of the tile's frame.
TEST_P(ClimateTileFit, TheSetPointsShowWholeBesideTheTemperature) {
    CClimateTile* tile = BuildWith(GetParam(), 0);
    ASSERT_NE(tile, nullptr);
    const CQMRect size = tile->GetItemSize(tile->GetItem(0));
    CDIBDC image(size.width, size.height);
    image.FillRect(kFace, 0, 0, size.width, size.height);
    tile->DrawItem(nullptr, &image, tile->GetItem(0), 0);
    // The box of the pixels of one colour: x0, y0, x1, y1.
    const auto boxOf = [&](COLORREF colour) {
        std::array<int, 4> box{size.width, size.height, -1, -1};
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                if (*image.GetPixelAddress(x, y) == ToRGB565(colour))
                    box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
        return box;
    };
    const std::array<int, 4> temperature = boxOf(kText);
    ASSERT_GE(temperature[2], 0);
    for (int typeId : {1, 2}) {
        if (!(model->GetModeSetPoints() & typeId)) continue;
        const std::array<int, 4> box = boxOf(CTheme::CurrentColour(model->GetSetPointColour(typeId)));
        ASSERT_GE(box[2], 0) << typeId;
        // Solid glyphs half as wide as high, side by side.
        const int height = box[3] - box[1] + 1, width = box[2] - box[0] + 1;
        EXPECT_EQ(width, model->FormatSetPoint(typeId).GetLength() * height / 2) << typeId;
        EXPECT_GT(box[0], temperature[2]) << typeId;
        // Clear of the frame's line at the body's right edge.
        EXPECT_LE(box[2], size.width - 4 - 1 - 3) << typeId;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ClimateTileFit, ::testing::Values(1, 3));  // heat: one set point; auto: two

TEST_F(ClimateTileDrawing, AnOfflineTileSaysSoInsteadOfTheTemperature) {
    CClimateTile* offline = BuildWith(CThermostat::kModeOffline, 0);
    ASSERT_NE(offline, nullptr);
    const int offlineText = Count(Draw(offline), kText);
    TearDown();
    SetUp();
    // The same thermostat's temperature alone is a different picture.
    CClimateTile* tile = BuildWith(9, 0);
    ASSERT_NE(tile, nullptr);
    EXPECT_GT(offlineText, 0);
    EXPECT_EQ(Count(Draw(tile), kText), 0);
}

TEST_F(ClimateTileDrawing, AnUnconfiguredModelDrawsItsStartValues) {
    CClimateTile* tile = BuildWith(2, 1, false);
    ASSERT_NE(tile, nullptr);
    auto counts = Draw(tile);
    EXPECT_GT(Count(counts, CClimateTile::DimTextColor()), 0);  // no modes known: the temperature alone
}

TEST_F(ClimateTileDrawing, AnActiveSetPointPulsesUpHoldsAndFades) {
    CClimateTile* tile = BuildWith(2, 1);  // cool, type 1 active and pulsed
    ASSERT_NE(tile, nullptr);
    CTabItem* item = tile->GetItem(0);
    Draw(tile);
    ASSERT_TRUE(item->IsLevelMoving());
    // The level after each 50 ms step: up over 250 ms, held 750 ms, down over 250 ms, up again.
    std::vector<int> levels;
    for (int t = 0; t < 1600; t += 50) {
        clock.Advance(50);
        item->StepLevel(nullptr);
        levels.push_back(item->GetLevel());
    }
    const auto top = std::find(levels.begin(), levels.end(), 100);
    const auto fall = std::find_if(top, levels.end(), [](int l) { return l < 100; });
    const auto bottom = std::find(fall, levels.end(), 0);
    const auto rise = std::find_if(bottom, levels.end(), [](int l) { return l > 0; });
    ASSERT_NE(rise, levels.end());
    // Each motion takes its start from its first step, so a phase may end a step late.
    EXPECT_EQ(top - levels.begin(), 5);
    EXPECT_NEAR(fall - top, 16, 1);  // held 750 ms
    EXPECT_EQ(bottom - fall, 4);
    EXPECT_LE(rise - bottom, 2);  // up again at once while the set point stays active
}

TEST(TemperatureText, OneDecimalOnlyForCodesTwoAndThree) {
    struct Case {
        int code;
        int value;
        const char* text;
    } cases[] = {{0, 2160, "22\xB0"}, {1, 2160, "22\xB0"}, {2, 2160, "21.6\xB0"}, {3, 2160, "21.6\xB0"},
                 {-1, -450, "-4\xB0"}, {2, -450, "-4.5\xB0"}, {0, 1000000, "10000\xB0"}};
    for (const Case& c : cases) {
        SetTemperatureDisplayCode(c.code);
        EXPECT_EQ(Text(FormatTemperatureText(c.value)), c.text) << c.code << " " << c.value;
    }
    SetTemperatureDisplayCode(-1);
}

}  // namespace
