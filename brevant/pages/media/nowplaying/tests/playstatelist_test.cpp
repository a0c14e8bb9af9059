#include "brevant/pages/media/nowplaying/playstatelist.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "brevant/graphics/colorfunctions.h"
#include "brevant/pages/media/kit/tests/nowplayingfixture.h"
#include "brevant/ui/theme.h"

namespace {

using nowplayingtest::Ints;

using nowplayingtest::Str;

class PlayStateListTest : public nowplayingtest::NowPlayingTest {
protected:
    void SetUp() override {
        NowPlayingTest::SetUp();
        list = new CPlayStateList(page, {0, 40, 300, 400}, 4000, 4001, zone.get());
        page->AddChild(list);
        list->SetFontSize(librarytest::kFontSize);
        list->SetTextColor(librarytest::kText);
        list->SetFaceColor(RGB(0, 0, 0));
        list->SetTextHeight(kRow);
        list->SetRowHeight(kRow);
    }
    // The page hands the list the zone's tracks and play state as it does on their records.
    void Fill(int tracks, const Ints& values) {
        PushTracks(tracks);
        list->UpdateTrackList(zone.get(), 0);
        PushQueue(values);
        list->UpdatePlayState(zone.get(), 0, 0);
    }
    // Touches the row, then the row button (0 play, 1 delete) on it.
    void TapRowButton(int row, int button) {
        list->SelectIndex(row, 0);
        PaintAll();
        const CQMRect place = list->PlaceRowButton(button, list->GetItemRectAt(row), 0xFF);
        nowplayingtest::Tap(list, place.x + place.width / 2, place.y + place.height / 2);
    }
    // Columns of a screen row where the colour jumps, left of where the row buttons may be.
    std::vector<int> ColourSteps(int y) {
        std::vector<int> steps;
        for (int x = 1; x < kLeftOfButtons; ++x) {
            const COLORREF a = RGB565ToColorRef(ScreenAt(list->ToScreenX(x - 1), y));
            const COLORREF b = RGB565ToColorRef(ScreenAt(list->ToScreenX(x), y));
            const int d = std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
                          std::abs(GetBValue(a) - GetBValue(b));
            if (d > 40) steps.push_back(x);
        }
        return steps;
    }

    static constexpr int kRow = 60;
    static constexpr int kLeftOfButtons = 170;
    CPlayStateList* list = nullptr;
};

TEST_F(PlayStateListTest, StatusTextNamesTheState) {
    struct Case {
        int state, index;
        const char* text;
    } cases[] = {{4004, 2, "Playing\n3 of 12"}, {4005, 0, "Playing\n1 of 12"}, {4000, 2, "Paused"}, {4001, 2, ""},
                 {4003, 2, ""}};
    for (const Case& c : cases) {
        Fill(12, {0, 0, c.state, c.index, 10});
        EXPECT_EQ(Str(list->StatusText()), c.text) << c.state;
    }
}

TEST_F(PlayStateListTest, CurrentRowBarFillsThePlayedPart) {
    g_pTheme->SetColour(66, RGB(255, 255, 255));
    g_pTheme->SetColour(67, RGB(0, 0, 255));
    g_pTheme->SetColour(69, RGB(255, 255, 0));
    struct Case {
        int state, progress;
        std::vector<int> steps;
    } cases[] = {{4004, 40, {120}}, {4004, 50, {150}}, {4004, 0, {}}, {4000, 40, {}}};
    for (const Case& c : cases) {
        Fill(4, {0, 0, c.state, 1, c.progress});
        PaintAll();
        const CQMRect row = list->GetItemRectAt(1);
        EXPECT_EQ(ColourSteps(list->ToScreenY(row.y + 2)), c.steps) << c.state << " " << c.progress;
    }
    const COLORREF paused = RGB565ToColorRef(ScreenAt(list->ToScreenX(100), list->ToScreenY(list->GetItemRectAt(1).y + 2)));
    EXPECT_GT(GetRValue(paused), GetBValue(paused) + 60) << "paused is the yellow of colour 69";
}

TEST_F(PlayStateListTest, DetailsAreAskedForVisibleRowsOnce) {
    const std::size_t mark = Mark();
    Fill(30, {0, 0, 4001, 0, 0});
    const std::vector<Ints> asked = SentInts(4062, mark);
    EXPECT_GT(asked.size(), 3u);
    EXPECT_LT(asked.size(), 12u);
    for (std::size_t i = 0; i < asked.size(); ++i) EXPECT_EQ(asked[i].at(3), static_cast<int>(i));
    const std::size_t again = Mark();
    list->RequestVisibleInfo();
    EXPECT_TRUE(SentInts(4062, again).empty()) << "each track asks once";
}

TEST_F(PlayStateListTest, RowButtonsPlayResumeAndDelete) {
    const int z = zone->GetZoneID();
    struct Case {
        int state, current, row, button;
        std::int16_t id;
        Ints sent;
        int currentAfter;
    } cases[] = {
        {4001, 4, 2, 0, 4330, {z, 2}, 4},
        {4000, 4, 4, 0, 4445, {z, 5008, 0, 0}, 4},
        {4000, 4, 1, 1, 4322, {z, 1}, 3},
        {4000, 4, 6, 1, 4322, {z, 6}, 4},
        {4004, 4, 4, 0, 4330, {}, 4},
        {4005, 4, 4, 1, 4322, {}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " row " + std::to_string(c.row));
        Fill(8, {0, 0, c.state, c.current, 0});
        const std::size_t mark = Mark();
        TapRowButton(c.row, c.button);
        const std::vector<Ints> sent = SentInts(c.id, mark);
        if (c.sent.empty()) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0], c.sent);
        }
        EXPECT_EQ(list->GetCurrentIndex(), c.currentAfter);
        EXPECT_EQ(list->GetCount(), 8) << "rows stay until the new track list";
        PushQueue({0, 0, 4001, 0, 0});
        list->UpdatePlayState(zone.get(), 0, 0);
    }
}

TEST_F(PlayStateListTest, StepsMoveTheCurrentRowAheadOfTheController) {
    Fill(3, {0, 0, 4004, 1, 50});
    list->SelectNext();
    EXPECT_EQ(list->GetCurrentIndex(), 2);
    EXPECT_EQ(list->GetPlayState(), 4005);
    list->SelectNext();
    EXPECT_EQ(list->GetCurrentIndex(), 2);
    list->SelectPrevious();
    list->SelectPrevious();
    list->SelectPrevious();
    EXPECT_EQ(list->GetCurrentIndex(), 0);
    Fill(0, {0, 0, 4001, 0, 0});
    list->SelectNext();
    EXPECT_EQ(list->GetCurrentIndex(), -1) << "an empty list";
}

}  // namespace
