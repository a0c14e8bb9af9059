// One drag step of the full-screen picture viewer at 800 x 480, the picture following the finger
// by a few pixels: on a window without display surfaces (an animation set moves the three
// pictures) and on the headless display with its back surface (the viewer draws a whole frame
// and flips it), beside one full-screen copy of a picture of the same size.
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <thread>

#include "brevant/core/gcudisplay.h"
#include "brevant/core/perftimer.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/tests/jpegmaker.h"
#include "brevant/pages/photos/imageobserver.h"
#include "brevant/pages/photos/photoalbum.h"
#include "brevant/pages/photos/photoitem.h"
#include "brevant/pages/photos/pictureviewer.h"
#include "brevant/ui/theme.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/namedevent.h"
#include "platform/programwindow.h"
#include "tests/support/photorecords.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;

class Observer : public CImageObserver {
public:
    void OnImageReady(int) override {}
};

// An album of three pictures, each full picture decoded from a JPEG of the screen's size.
std::unique_ptr<CPhotoAlbum> LoadedAlbum(Observer& observer) {
    CQMMSG tree(0, 11016);
    photolibrary::PutTree(tree, photolibrary::Pictures(1, "", 3), false);
    tree.ResetRead();
    auto album = std::make_unique<CPhotoAlbum>(nullptr);
    album->ReadTree(&tree, 0);
    for (int i = 0; i < 3; ++i) {
        const std::vector<std::uint8_t> jpeg =
            MakeJpeg(kWidth, kHeight, [i](int x, int y) { return Rgb8{x % 256, y % 256, 80 * i}; });
        CPhotoItem* item = album->GetItem(i);
        item->RequestImage(CPhotoItem::kLevelFull, &observer);
        CQMMSG answer(0, CPhotoItem::kMsgImage);
        answer.PutInt(0);
        answer.PutInt(0);
        answer.PutData(jpeg.data(), static_cast<int>(jpeg.size()));
        answer.ResetRead();
        item->GetChildItem()->OnMessage(&answer);
    }
    return album;
}

// The screen the viewer draws on: the main window's pixels, or a display that flips pages with a
// frame signal that is always just given.
class Screen {
public:
    explicit Screen(bool withDisplay) {
        InitPerfFrequency();
        g_hMainWnd = &m_window;
        platform::SetWindowSurface(g_hMainWnd, m_pPixels);
        if (!withDisplay) return;
        m_pDriver = std::make_unique<platform::DisplayDriver>(platform::DisplayBackEnd::Headless, platform::DisplayMode{});
        m_pDisplay = std::make_unique<CGCUDisplay>();
        m_pDisplay->Init(nullptr);
        m_pSignal = platform::NamedEvent::Open(platform::kSyncEventName);
        m_signaller = std::thread([this] {
            while (!m_bStop)
                if (m_pSignal) m_pSignal->Set();
        });
    }
    ~Screen() {
        m_bStop = true;
        if (m_signaller.joinable()) m_signaller.join();
        m_pDisplay.reset();
        platform::SetWindowSurface(g_hMainWnd, nullptr);
        g_hMainWnd = nullptr;
    }

private:
    int m_window = 0;
    std::shared_ptr<platform::Surface> m_pPixels =
        std::make_shared<platform::Surface>(platform::PixelFormat::Rgb565, kWidth, kHeight);
    std::unique_ptr<platform::DisplayDriver> m_pDriver;
    std::unique_ptr<CGCUDisplay> m_pDisplay;
    std::unique_ptr<platform::NamedEvent> m_pSignal;
    std::atomic<bool> m_bStop{false};
    std::thread m_signaller;
};

void DragStep(benchmark::State& state, bool withDisplay) {
    platform::FakeClock clock;
    Screen screen(withDisplay);
    CTheme theme;
    g_pTheme = &theme;
    Observer observer;
    std::unique_ptr<CPhotoAlbum> album = LoadedAlbum(observer);
    for (int i = 0; i < 3; ++i)
        if (!album->GetItem(i)->GetImage(CPhotoItem::kLevelFull)) state.SkipWithError("a picture did not decode");
    {
        CPictureViewer viewer(nullptr, {0, 0, kWidth, kHeight}, album.get(), nullptr, 1);
        viewer.OnPenDown(400, 200, 1);
        int x = 300;
        for (auto _ : state) {
            viewer.OnPenMove(x, 200, 1);
            x = x == 300 ? 310 : 300;
            clock.Advance(CPictureViewer::kStepMs);
            viewer.OnIdle(0);
        }
        state.counters["offset"] = viewer.GetOffset();
        for (int i = 0; i < 3; ++i) album->GetItem(i)->RemoveSink(&observer);
    }
    g_pTheme = nullptr;
}
BENCHMARK_CAPTURE(DragStep, AnimationSet, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DragStep, FlippedPages, true)->Unit(benchmark::kMicrosecond);

void FullScreenCopy(benchmark::State& state) {
    CDIBDC screen(kWidth, kHeight);
    CDIBDC picture(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) *picture.GetPixelAddress(x, y) = static_cast<std::uint16_t>(x * 31 + y * 7);
    for (auto _ : state) {
        screen.BltFrom(0, 0, &picture, 0, 0, kWidth, kHeight, 0);
        benchmark::DoNotOptimize(*screen.GetPixelAddress(0, 0));
    }
}
BENCHMARK(FullScreenCopy)->Unit(benchmark::kMicrosecond);

}  // namespace
