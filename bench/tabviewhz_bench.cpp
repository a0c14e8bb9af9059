// One slide step of a row of ten tiles with reflections and the scroll bar at 800 x 480 (the
// screen-to-screen copy of the band, the exposed strip and the bar's strip drawn anew) beside a
// full repaint of the same row: a step should cost a fraction of the repaint.
#include <benchmark/benchmark.h>

#include <memory>

#include "brevant/frame/maintab.h"
#include "brevant/frame/tabitem.h"
#include "brevant/frame/tabviewhz.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/ui/tests/windowhostfixture.h"
#include "brevant/ui/theme.h"
#include "platform/clock.h"

namespace {

// Tiles of a colour each, their reflections drawn the same way.
class ColourTab : public CMainTab {
public:
    ColourTab() : CMainTab(5005) {
        for (int i = 0; i < 10; ++i) AddItem(CQMString("Tile"), 90);
        SetCurrentItemIndex(-1);
    }
    int DrawItem(CTabView*, CQMDC* dc, CTabItem* item, int) override {
        CDIBDC* image = dc->GetDIB();
        dc->FillRect(RGB(200, 20 * item->GetIndex(), 40), 0, 0, image->m_width, image->m_height);
        return 1;
    }
    void DrawItemLabel(CQMDC* dc, CTabItem*, const CQMRect& rect) override {
        dc->FillRect(RGB(255, 255, 0), rect.x, rect.y, rect.width, GetLabelHeight());
    }
};

struct Row {
    Row() {
        g_pTheme = &theme;
        theme.SetMetric(4, 10);
        theme.SetMetric(29, 100);
        theme.SetColour(32, RGB(255, 255, 255));
        host = std::make_unique<hosttest::TestHost>(800, 480);
        view = new CTabViewHz(host.get(), {0, 0, 800, 480}, &tab, nullptr);
        host->AddChild(view);
        view->SetActive(1);
        CQMDC dc(view);
        view->Paint(&dc, 1);
    }
    ~Row() {
        host.reset();
        g_pTheme = nullptr;
    }

    platform::FakeClock clock;
    CTheme theme;
    ColourTab tab;
    std::unique_ptr<hosttest::TestHost> host;
    CTabViewHz* view = nullptr;
};

void SlideStep(benchmark::State& state) {
    Row row;
    CQMDC dc(row.view);
    int step = -8;
    for (auto _ : state) {
        const int next = row.view->GetOffset() + step;
        if (next < row.view->MinOffset() || next > row.view->MaxOffset()) step = -step;
        row.view->ScrollTo(&dc, row.view->GetOffset() + step);
    }
}
BENCHMARK(SlideStep);

void FullRepaint(benchmark::State& state) {
    Row row;
    CQMDC dc(row.view);
    for (auto _ : state) row.view->Paint(&dc, 1);
}
BENCHMARK(FullRepaint);

}  // namespace
