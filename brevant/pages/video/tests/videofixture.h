#pragma once
// The video pages' test kit: the real main window of 800 x 480 with a plain page, logged in to
// the fake controller, on the fake clock and its performance counter, with the null wave
// device; the display stand-in either absent (software scaling) or present (the hardware
// stretch path, which the headless display performs in software).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brevant/core/gcudisplay.h"
#include "brevant/frame/tests/mainwndfixture.h"
#include "brevant/frame/videowndlistener.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/graphics/tests/jpegmaker.h"
#include "brevant/pages/video/videownd.h"
#include "brevant/ui/streamwavdevice.h"
#include "common/qmmsg.h"
#include "platform/display.h"
#include "platform/programpath.h"
#include "tests/support/fontfilemaker.h"
#include "tests/support/wirerecord.h"

namespace videotest {

using qmtest::WireRecord;

inline constexpr int kCamera = 12;

// Notes what a video window tells its listener.
class Listener : public CVideoWndListener {
public:
    void OnSizeClassChanged(int sizeClass) override { classes.push_back(sizeClass); }
    void OnCameraInfo(int a, int b) override { infos.push_back({a, b}); }
    void OnMoveBusy(int l, int r, int u, int d) override { moves.push_back({l, r, u, d}); }
    std::vector<int> classes;
    std::vector<std::vector<int>> infos;
    std::vector<std::vector<int>> moves;
};

// A record of ints, then raw bytes.
inline WireRecord Ints(std::int16_t sender, std::int16_t id, std::initializer_list<int> values,
                       const std::vector<std::uint8_t>& tail = {}) {
    WireRecord record{sender, id, {}};
    for (int v : values) qmtest::AppendInt32(record.data, v);
    record.data.insert(record.data.end(), tail.begin(), tail.end());
    return record;
}

class VideoTest : public mainwndtest::MainWndTest {
protected:
    void SetUp() override {
        MainWndTest::SetUp();
        LoadFont();
        LogInToController();
        server.Pump(0);
        wnd = MakeMainWnd(800, 480);
        page = new mainwndtest::CommandPage(wnd, {0, 0, 800, 480}, CQMWindow::kKindPlain);
        wnd->SetPage(page);
        g_pWaveDevice = &device;
        server.AddSink(&marker);
        ClearSent();
    }
    void TearDown() override {
        if (g_pMainWnd) delete g_pMainWnd;
        server.RemoveSink(&marker);
        g_pWaveDevice = nullptr;
        g_pFontServer = nullptr;
        display.reset();
        driver.reset();
        MainWndTest::TearDown();
    }

    // Block glyphs of the caption's and the placeholder's sizes, so that texts show on pixels.
    void LoadFont() {
        platform::OverrideProgramPath(u"\\BREVANT.EXE");
        root.WriteFile("registry.txt", "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\n");
        qmtest::FontFileLayout layout{"Tahoma", 1252, {}};
        for (int size : {14, 20, 22}) {
            layout.sizes.push_back(qmtest::FontSize{size, qmtest::FontSize::kCoverage, {}});
            for (char16_t c = u' '; c < 127; ++c) layout.sizes.back().glyphs.push_back(qmtest::SolidGlyph(c, size / 2, size, 3));
        }
        const std::vector<std::uint8_t> file = qmtest::FontFile(layout);
        root.WriteFile("NANDFlash/BREVANT.FONT", std::string(file.begin(), file.end()));
        ASSERT_TRUE(fonts.LoadFontFile(0));
        g_pFontServer = &fonts;
    }
    // The display stand-in: the drawing reaches its primary surface, pictures are stretched by it.
    void UseDisplay() {
        driver = std::make_unique<platform::DisplayDriver>(platform::DisplayBackEnd::Headless, platform::DisplayMode{});
        display = std::make_unique<CGCUDisplay>();
        ASSERT_EQ(display->Init(nullptr), 1);
        platform::SetWindowSurface(g_hMainWnd, display->GetPrimary());
    }
    platform::Surface& Shown() { return *platform::GetWindowSurface(g_hMainWnd); }

    // A shown window on the page, streaming.
    CVideoWnd* MakeVideo(const CQMRect& rect, int contentWidth = 0, int border = 0, int camera = kCamera) {
        video = new CVideoWnd(page, rect, contentWidth ? contentWidth : rect.width, rect.height, &listener, border,
                              camera, 1, 1);
        page->AddChild(video);
        video->Show(1, 0);
        return video;
    }
    // Records to the window's sink, delivered in order; a marker record behind them tells when.
    void Deliver(const std::vector<WireRecord>& records) {
        std::vector<WireRecord> all = records;
        all.push_back({marker.ID(), kMarkerId, {}});
        const std::size_t before = marker.messages.size();
        controller.SendNow(qmtest::Frame(all));
        ASSERT_TRUE(PumpUntil([&] { return marker.messages.size() > before; }));
    }
    void Deliver(const WireRecord& record) { Deliver(std::vector<WireRecord>{record}); }
    WireRecord ToVideo(std::int16_t id, std::initializer_list<int> values, const std::vector<std::uint8_t>& tail = {}) {
        return Ints(video->ID(), id, values, tail);
    }
    // The ids the controller received after the login, a marker from the panel closing them.
    std::vector<std::int16_t> IdsSent() {
        Flush();
        std::vector<std::int16_t> ids;
        const std::vector<WireRecord> all = controller.Received();
        for (std::size_t i = m_nSeen; i < all.size(); ++i)
            if (all[i].messageId != kMarkerId) ids.push_back(all[i].messageId);
        return ids;
    }
    std::vector<WireRecord> RecordsSent(std::int16_t id) {
        Flush();
        std::vector<WireRecord> out;
        const std::vector<WireRecord> all = controller.Received();
        for (std::size_t i = m_nSeen; i < all.size(); ++i)
            if (all[i].messageId == id) out.push_back(all[i]);
        return out;
    }
    // Forgets what was sent so far.
    void ClearSent() {
        Flush();
        m_nSeen = controller.Received().size();
    }
    // Everything the panel sent has arrived.
    void Flush() {
        CQMMSG mark(0, kMarkerId);
        server.Send(&mark);
        ASSERT_TRUE(controller.WaitForRecord(kMarkerId));
    }
    // The whole window painted onto the screen.
    void PaintScreen() {
        CQMDC dc(wnd);
        wnd->Paint(&dc, 1);
    }
    void RunTasks() {
        while (wnd->HasQueuedTasks()) ASSERT_TRUE(wnd->RunQueuedTask());
    }

    static constexpr std::int16_t kMarkerId = 30999;
    mainwndtest::TestMainWnd* wnd = nullptr;
    mainwndtest::CommandPage* page = nullptr;
    CVideoWnd* video = nullptr;
    Listener listener;
    servertest::RecordingSink marker;
    CStreamWavDevice device{platform::WaveBackEnd::Null};
    CFontServer fonts;
    std::unique_ptr<platform::DisplayDriver> driver;
    std::unique_ptr<CGCUDisplay> display;

private:
    std::size_t m_nSeen = 0;
};

}  // namespace videotest
