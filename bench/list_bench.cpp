// One scroll step of an 800x480 framed list of text rows, 8 and 40 pixels, beside a full
// repaint of the same list: the step moves the pixels on the screen and paints only the strip
// that comes into view.
#include <benchmark/benchmark.h>

#include <memory>

#include "brevant/core/perftimer.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/ui/listwnd.h"
#include "platform/display.h"
#include "platform/programwindow.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;
constexpr int kRows = 2000;

class TextRows : public CListWnd {
public:
    TextRows() : CListWnd(nullptr, {0, 0, kWidth, kHeight}, kNoCommand, 1) {
        SetFontSize(20);
        SetTextHeight(40);
        SetRowHeight(40);
        SetListStyle(kFramed | kNoScrollBar, 1);
        SetFaceColor(RGB(20, 20, 40));
        SetTextColor(RGB(240, 240, 200));
        for (int i = 0; i < kRows; ++i) AddItem(new CListItem(i));
        UpdateScrollBar(nullptr, 0);
    }
    void DrawItem(CQMDC* dc, CListItem* item, int top, int bottom) override {
        const CQMRect r = GetItemRect(item);
        dc->FillRect(item->index & 1 ? RGB(30, 30, 60) : RGB(40, 40, 70), r.x, top, r.width, bottom - top + 1);
        dc->SelectFont(20);
        dc->SetColor(m_textColor);
        dc->DrawText(CQMString("Row of the list with its text"), CQMRect(r.x + 10, top, r.width - 20, r.height), 16);
    }
};

// arg: pixels per step; 0 paints the whole list.
void ListScrollStep(benchmark::State& state) {
    InitPerfFrequency();
    CFontServer fonts;
    g_pFontServer = &fonts;
    auto screen = std::make_shared<platform::Surface>(platform::PixelFormat::Rgb565, kWidth, kHeight);
    static int window;
    g_hMainWnd = &window;
    platform::SetWindowSurface(g_hMainWnd, screen);
    {
        TextRows list;
        CQMDC dc(&list);
        list.Paint(&dc, 1);
        const int step = static_cast<int>(state.range(0));
        int position = 0;
        for (auto _ : state) {
            if (step == 0) {
                list.Draw(&dc);
                continue;
            }
            position = position + step > 40 * kRows - 2 * kHeight ? 0 : position + step;
            list.ScrollTo(&dc, position);
        }
    }
    platform::SetWindowSurface(g_hMainWnd, nullptr);
    g_hMainWnd = nullptr;
    g_pFontServer = nullptr;
}

}  // namespace

BENCHMARK(ListScrollStep)->Arg(8)->Arg(40)->Arg(0)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
