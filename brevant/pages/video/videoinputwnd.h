#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "brevant/ui/livevideownd.h"
#include "platform/devicefile.h"
#include "platform/surface.h"

class CRoundRect;

// The panel's analogue video input, live (layout control type 194). The capture driver "QMV1:"
// fills three overlay surfaces in turn; each idle pass in which nothing else was busy copies the
// newest one, scaled by the display controller, into the window's video area or, after a tap,
// full screen, where another tap returns it to the window. The picture never passes through the
// panel's drawing surfaces, except while it first fades in and when the tree repaints the window.
class CVideoInputWnd : public CLiveVideoWnd {
public:
    static constexpr int kCaptureWidth = 704;
    static constexpr int kCaptureHeight = 480;
    static constexpr int kScreenWidth = 800;
    static constexpr int kScreenHeight = 480;
    static constexpr int kFadeFrames = 20;
    static constexpr int kSizeStep = 32;
    static constexpr COLORREF kDarkBlue = 0x800000;
    // the driver's control codes
    static constexpr std::uint32_t kSetBuffers = 0x222150;
    static constexpr std::uint32_t kStart = 0x222154;
    static constexpr std::uint32_t kPoll = 0x222158;
    static constexpr std::uint32_t kStop = 0x222160;
    static constexpr std::uint32_t kPictureMode = 0x222164;

    CVideoInputWnd(CQMWindow* parent, const CQMRect& rect);
    ~CVideoInputWnd() override;

    static CVideoInputWnd* GetActive();

    // Surfaces, device and decoder brought up; 0 when any is missing or refuses.
    int StartCapture();
    // The device stopped and closed, the full-screen overlay and capture buffers released.
    void StopCapture() override;
    // And the window overlay too.
    void StopAll();
    void SetFullScreen(int on);
    // The newest frame to the screen; 0 when none was shown.
    int ShowFrame();
    // The window rounded down to multiples of 32 about its centre, in window coordinates.
    CQMRect GetVideoRect() const;

    int IsShowingVideo() const override { return m_pDevice != nullptr; }
    int IsStartPending() const { return m_bStartPending; }
    int IsFullScreen() const { return m_bFullScreen; }
    int GetFrameCount() const { return m_nFrameCount; }

    void Draw(CQMDC* dc) override;
    int OnPenDown(int x, int y, int keyState) override;
    int OnIdle(int busy) override;
    void OnShow(int show, int force) override;
    void OnDeactivate() override;
    void Refresh() override;

private:
    // A driver call on the open device; false without one.
    bool Control(std::uint32_t code, const void* in, std::size_t inSize, void* out, std::size_t outSize);
    int ShowFullScreen(platform::Surface& source, const platform::Rect& from);
    int ShowInWindow(platform::Surface& source, const platform::Rect& from);
    void FadeIn(const CQMRect& area);

    int m_bStartPending = 0;
    std::array<std::shared_ptr<platform::Surface>, 3> m_capture;
    std::shared_ptr<platform::Surface> m_pFullScreenOverlay;
    std::shared_ptr<platform::Surface> m_pBackBuffer;
    std::shared_ptr<platform::Surface> m_pWindowOverlay;
    std::shared_ptr<platform::DeviceFile> m_pDevice;
    int m_bFullScreen = 0;
    int m_bFadeDone = 0;
    int m_nFrameCount = 0;
    std::unique_ptr<CRoundRect> m_pFrame;
};

