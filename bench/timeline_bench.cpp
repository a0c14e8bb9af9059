// A history time line at 800 x 480: a cursor move (the marked strip and its time box redrawn
// from the plot image), one sideways scroll step of the plot, and one frame of the back button's
// scroll (the captions made again and drawn, then the plot moved), beside a full repaint of the
// plot image that they are meant to avoid.
#include <benchmark/benchmark.h>

#include <memory>

#include "brevant/core/perftimer.h"
#include "brevant/frame/timenavbar.h"
#include "brevant/frame/timeview.h"
#include "brevant/frame/timezoom.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/ui/tests/windowhostfixture.h"
#include "brevant/ui/theme.h"
#include "platform/clock.h"

namespace {

// A plot of coloured stripes, one an hour.
class StripedView : public CTimeView {
public:
    StripedView(CQMWindow* parent) : CTimeView(parent, {0, 0, 800, 420}, nullptr, 20, 30) {}
    void DrawPlotContent(CQMDC* dc, int top, int bottom) override {
        CQMTime end;
        GetZoom()->GetEnd(end);
        for (int h = 0; h < 24; ++h) {
            CQMTime t = end;
            t.AddHours(-h - 1);
            const int x = TimeToX(t);
            dc->FillRect(RGB(40 + h * 8, 90, 200 - h * 6), x, top + 40, GetPlotWidth() / 24, bottom - top - 80);
        }
    }
};

struct Line {
    Line() {
        InitPerfFrequency();
        g_pTheme = &theme;
        host = std::make_unique<hosttest::TestHost>(800, 480);
        view = new StripedView(host.get());
        host->AddChild(view);
        std::vector<CQMString> names{CQMString("Heat")};
        view->FitLabelColumn(names, 0);
        CQMDC dc(host.get());
        host->Paint(&dc, 1);
    }
    ~Line() {
        host.reset();
        g_pTheme = nullptr;
    }

    platform::FakeClock clock;
    CTheme theme;
    std::unique_ptr<hosttest::TestHost> host;
    StripedView* view = nullptr;
};

void CursorMove(benchmark::State& state) {
    Line line;
    const int y = line.view->ToScreenY(200);
    line.view->OnPenDown(line.view->ToScreenX(400), y, 1);
    line.clock.Advance(400);
    line.view->OnIdle(0);
    int x = 400;
    for (auto _ : state) {
        x = x == 400 ? 403 : 400;
        line.view->OnPenMove(line.view->ToScreenX(x), y, 1);
    }
}
BENCHMARK(CursorMove);

void ScrollStep(benchmark::State& state) {
    Line line;
    CQMDC dc(line.view);
    int offset = 0;
    for (auto _ : state) {
        line.view->ScrollPlot(offset + 5, offset, &dc);
        offset = (offset + 5) % 400;
    }
}
BENCHMARK(ScrollStep);

void BackStep(benchmark::State& state) {
    Line line;
    CTimeNavBar* bar = line.view->GetNavBar();
    int offset = 0;
    for (auto _ : state) {
        offset = (offset + 5) % 400;
        bar->ScrollToOffset(offset);
    }
}
BENCHMARK(BackStep);

void FullPlotRepaint(benchmark::State& state) {
    Line line;
    CQMTime now;
    for (auto _ : state) {
        line.view->OnRangeChanged(now, now, 0);
        line.view->PreparePlotImages();
    }
}
BENCHMARK(FullPlotRepaint);

}  // namespace
