// The off-screen surface's fill, gradient and line paths on a whole panel screen (800x480);
// this program also holds the display benchmarks, so the memcpy figure comes in the same run.
#include <benchmark/benchmark.h>

#include "brevant/graphics/dibdc.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;
constexpr std::int64_t kBytes = kWidth * kHeight * 2;

// arg 0: the colour, which picks the path (equal bytes: byte fill; else pairs of pixels)
void FillRectScreen(benchmark::State& state) {
    CDIBDC dib(kWidth, kHeight);
    const auto colour = static_cast<COLORREF>(state.range(0));
    for (auto _ : state) {
        dib.FillRect(colour, 0, 0, kWidth, kHeight);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

// Columns of 8 pixels: the 16-bit run fill.
void FillRectNarrowRuns(benchmark::State& state) {
    CDIBDC dib(kWidth, kHeight);
    for (auto _ : state) {
        for (int x = 0; x < kWidth; x += 8) dib.FillRect(RGB(0x99, 0x66, 0x33), x, 0, 8, kHeight);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void FillRectAlphaScreen(benchmark::State& state) {
    CDIBDC dib(kWidth, kHeight);
    dib.FillRect(0x808080, 0, 0, kWidth, kHeight);
    for (auto _ : state) {
        dib.FillRectAlpha(CQMRect(0, 0, kWidth, kHeight), 0x9B26, 128);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

// arg 0: direction (1 rows, 3 columns)
void GradientScreen(benchmark::State& state) {
    CDIBDC dib(kWidth, kHeight);
    const int direction = static_cast<int>(state.range(0));
    for (auto _ : state) {
        dib.FillGradient(CQMRect(0, 0, kWidth, kHeight), RGB(10, 40, 90), RGB(200, 220, 250), direction, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void HorizontalLinesScreen(benchmark::State& state) {
    CDIBDC dib(kWidth, kHeight);
    for (auto _ : state) {
        for (int y = 0; y < kHeight; ++y) dib.DrawLine(RGB(0x99, 0x66, 0x33), 0, y, kWidth - 1, y, 1);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void DiagonalLines(benchmark::State& state) {
    CDIBDC dib(kWidth, kHeight);
    for (auto _ : state) {
        for (int x = 0; x < kWidth; x += 8) dib.DrawLine(RGB(0x99, 0x66, 0x33), x, 0, kWidth - 1 - x, kHeight - 1, 1);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * (kWidth / 8));
}

BENCHMARK(FillRectScreen)->Arg(0xFFFFFF)->Arg(RGB(0x99, 0x66, 0x33));
BENCHMARK(FillRectNarrowRuns);
BENCHMARK(FillRectAlphaScreen);
BENCHMARK(GradientScreen)->Arg(1)->Arg(3);
BENCHMARK(HorizontalLinesScreen);
BENCHMARK(DiagonalLines);

}  // namespace
