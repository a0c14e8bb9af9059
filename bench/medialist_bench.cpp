// A long media list of 10,000 rows on an 800x480 screen, in one run beside a plain text list
// holding the same texts: the letter-count reply (making the placeholder rows and painting the
// first screen, whose rows ask for their entries) against filling the text list and painting it,
// and a long jump to the middle (the queued requests dropped, the new view rendered off screen and
// copied once) against the text list's jump.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "brevant/core/perftimer.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/pages/media/library/artistlist.h"
#include "common/qmmsg.h"
#include "platform/display.h"
#include "platform/programwindow.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;
constexpr int kRows = 10000;
constexpr int kRowHeight = 40;

// 10,000 entries spread over the 27 initial groups.
CQMMSG LetterCounts() {
    CQMMSG record(1, 4065);
    int left = kRows;
    for (int group = 0; group < 27; ++group) {
        const int count = group == 26 ? left : kRows / 27;
        record.PutInt(count);
        left -= count;
    }
    record.PutInt(0);
    return record;
}

// The screen, the font server and a list in the shape the library pages give it.
struct Screen {
    Screen() {
        InitPerfFrequency();
        g_pFontServer = &fonts;
        g_hMainWnd = &window;
        platform::SetWindowSurface(g_hMainWnd, surface);
    }
    ~Screen() {
        platform::SetWindowSurface(g_hMainWnd, nullptr);
        g_hMainWnd = nullptr;
        g_pFontServer = nullptr;
    }
    template <class List>
    void Shape(List& list) {
        list.SetFontSize(20);
        list.SetTextHeight(kRowHeight);
        list.SetRowHeight(kRowHeight);
        list.SetFaceColor(RGB(20, 20, 40));
        list.SetTextColor(RGB(240, 240, 200));
    }

    CFontServer fonts;
    int window = 0;
    std::shared_ptr<platform::Surface> surface =
        std::make_shared<platform::Surface>(platform::PixelFormat::Rgb565, kWidth, kHeight);
};

void MediaListReply(benchmark::State& state) {
    Screen screen;
    CArtistList list(nullptr, {0, 0, kWidth, kHeight}, nullptr, 1, 2, 3, 0);
    screen.Shape(list);
    CQMMSG reply = LetterCounts();
    for (auto _ : state) {
        reply.ResetRead();
        list.OnMessage(&reply);
        CQMDC dc(&list);
        list.Paint(&dc, 1);
        benchmark::DoNotOptimize(list.GetInFlight());
    }
}

void TextListFill(benchmark::State& state) {
    Screen screen;
    CTextListWnd list(nullptr, {0, 0, kWidth, kHeight}, 1);
    screen.Shape(list);
    for (auto _ : state) {
        list.RemoveAll(0);
        for (int i = 0; i < kRows; ++i) list.AddTextItem(CQMString("Artist of the library"), nullptr);
        CQMDC dc(&list);
        list.Paint(&dc, 1);
    }
}

// Jumps between the top and the middle of the list, each a long jump.
template <class List>
void Jump(benchmark::State& state, List& list) {
    CQMDC dc(&list);
    list.Paint(&dc, 1);
    const int middle = kRows / 2 * kRowHeight;
    bool down = true;
    for (auto _ : state) {
        list.ScrollTo(&dc, down ? middle : 0);
        down = !down;
    }
}

void MediaListJump(benchmark::State& state) {
    Screen screen;
    CArtistList list(nullptr, {0, 0, kWidth, kHeight}, nullptr, 1, 2, 3, 0);
    screen.Shape(list);
    CQMMSG reply = LetterCounts();
    list.OnMessage(&reply);
    Jump(state, list);
}

void TextListJump(benchmark::State& state) {
    Screen screen;
    CTextListWnd list(nullptr, {0, 0, kWidth, kHeight}, 1);
    screen.Shape(list);
    for (int i = 0; i < kRows; ++i) list.AddTextItem(CQMString("Artist of the library"), nullptr);
    Jump(state, list);
}

}  // namespace

BENCHMARK(MediaListReply)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(TextListFill)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(MediaListJump)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(TextListJump)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
