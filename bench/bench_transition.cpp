// One full-screen frame (800x480) of the sideways cross-fade: the base picture copied into the
// work image, both pictures blended over it and the work image copied to the screen.
#include <benchmark/benchmark.h>

#include <memory>

#include "brevant/core/gcudisplay.h"
#include "brevant/core/perftimer.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/animationset.h"
#include "brevant/ui/transition.h"
#include "platform/display.h"
#include "platform/programwindow.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;

CDIBDC* Picture(int seed) {
    auto* dib = new CDIBDC(kWidth, kHeight, 0, 0, 0, 0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) *dib->GetPixelAddress(x, y) = static_cast<std::uint16_t>(x * 31 + y * 7 + seed);
    return dib;
}

// arg 0: 0 the screen is the main window's pixels (software), 1 the display's primary surface
// with the pictures in video memory.
void CrossFadeFrame(benchmark::State& state) {
    InitPerfFrequency();
    std::unique_ptr<platform::DisplayDriver> driver;
    CGCUDisplay display;
    std::shared_ptr<platform::Surface> screen;
    if (state.range(0) == 1) {
        driver = std::make_unique<platform::DisplayDriver>(platform::DisplayBackEnd::Headless, platform::DisplayMode{});
        display.Init(nullptr);
        screen = display.GetPrimary();
    } else {
        screen = std::make_shared<platform::Surface>(platform::PixelFormat::Rgb565, kWidth, kHeight);
    }
    static int window;
    g_hMainWnd = &window;
    platform::SetWindowSurface(g_hMainWnd, screen);
    {
        const CQMRect whole(0, 0, kWidth, kHeight);
        CAnimationSet set(whole, nullptr, nullptr, whole, 0);
        auto* fade = new CCrossFadeAnimation(&set, Picture(0), Picture(1), Picture(2), 0, whole);
        set.Add(fade);
        CQMDC dc;
        CRectList dirty;
        int progress = 1;
        for (auto _ : state) {
            fade->Update(progress);
            fade->Draw(&dc, &dirty, progress);
            dirty.RemoveAll();
            progress = progress % 999 + 1;
        }
        state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
    platform::SetWindowSurface(g_hMainWnd, nullptr);
    g_hMainWnd = nullptr;
    display.Release();
}

}  // namespace

BENCHMARK(CrossFadeFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
