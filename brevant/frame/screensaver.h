#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/ui/idletask.h"
#include "brevant/ui/qmwindow.h"
#include "common/messagesink.h"
#include "platform/clock.h"

class CDIBDC;
class CFadeFaceButton;
class CMainWnd;
class CNavLinear;

// The slide show of the idle panel: JPEG pictures the controller sends one at a time, each
// decoded as a task of the main loop, centred on black and cross-faded in over 500 ms straight
// on the display, with a clock strip near the bottom edge (date and time, the new-message sign
// and, when the panel settings ask, Back, Next and Pause). Only that strip is repainted through
// the window tree while it runs.
class CScreenSaver : public CQMWindow, public CMessageSink, public CIdleTask {
public:
    static constexpr int kStripHeight = 45;
    static constexpr int kStripBottomGap = 2;
    static constexpr int kControlWidth = 90;
    static constexpr std::uint32_t kTouchHoldMs = 60000;
    static constexpr std::uint32_t kReplyTimeoutMs = 60000;
    static constexpr std::uint32_t kFinishWaitMs = 10000;
    static constexpr std::uint32_t kFadeMs = 500;
    static constexpr std::int16_t kMsgPictureRequest = 11048;
    static constexpr std::int16_t kMsgRequestSent = 5052;
    static constexpr std::int16_t kMsgPicture = 11000;
    static constexpr std::int16_t kMsgNoPicture = 11001;
    static constexpr std::int16_t kMsgEndWait = 31;
    static constexpr int kPictureHeaderBytes = 8;
    static constexpr int kCommandBack = 2000;
    static constexpr int kCommandNext = 2001;
    static constexpr int kCommandPause = 2002;
    // strip buttons by index
    static constexpr int kClockButton = 0;
    static constexpr int kPauseButton = 1;
    static constexpr int kNextButton = 2;
    static constexpr int kBackButton = 3;
    static constexpr int kButtons = 4;

    explicit CScreenSaver(CMainWnd* mainWnd);
    ~CScreenSaver() override;

    // One pass of the main loop while it runs: the strip's own idle work, the fade's next step,
    // the reply watch and the next automatic picture request. Answers 0.
    int IdleStep();
    // Pen input for the strip buttons: 1 when one took it.
    int OfferPenDown(int x, int y);
    int OfferPenUp(int x, int y);
    void ResetSlideTimer();
    // A repaint rectangle limited to the clock strip.
    CQMRect ClipToClockStrip(const CQMRect& rect) const;
    // Before the main window deletes it: no picture is taken any more, and an outstanding
    // request is waited for (a little) so that the controller's answer does not go astray.
    void Finish();
    void RemoveButtons();
    void BuildButtons();
    // Sends 11048 and 5052; 0 (nothing sent) when the controller is not connected.
    int RequestPicture(int step);
    // The clock strip's text for a local time.
    static CQMString ClockText(const platform::SystemTime& time);

    void Draw(CQMDC* dc) override;
    CQMWindow* SendCommand(int id) override;
    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int state) override;
    // The queued decode of the picture that came last.
    void Run(CDecodeProgress* progress) override;

    CQMRect GetStripRect() const { return {0, m_height - kStripHeight - kStripBottomGap, m_width, kStripHeight}; }
    CFadeFaceButton* GetButton(int index) const { return m_buttons[index]; }
    int IsWaiting() const { return m_bWaiting; }
    int IsPaused() const { return m_bPaused; }
    int IsFading() const { return m_pFade != nullptr; }

private:
    void StepFade();
    void ShowFrame(CDIBDC* image);
    // The picture centred on black in the next frame; false when it cannot be decoded.
    bool ComposeNextFrame(CDecodeProgress* progress);
    void EndWait();
    void FillScreenBlack();
    // A drawing context straight on the display.
    static void AttachToScreen(CQMDC& dc);
    void ShowPleaseWait();
    CFadeFaceButton* MakeButton(const CQMRect& rect, int command, const CQMString& text, COLORREF face, COLORREF textColour);
    void CancelDecode();

    CMainWnd* m_pMainWnd;
    std::uint32_t m_dwLastSlide;
    std::uint32_t m_dwLastTouch;
    std::uint32_t m_dwRequestTick;
    int m_bPaused = 0;
    int m_bClosing = 0;
    int m_bWaiting = 0;
    int m_bDecodeQueued = 0;
    CFadeFaceButton* m_buttons[kButtons] = {};
    std::unique_ptr<CNavLinear> m_pFade;
    std::vector<std::uint8_t> m_jpeg;
    std::unique_ptr<CDIBDC> m_pBlend;
    std::unique_ptr<CDIBDC> m_pNextFrame;
    std::unique_ptr<CDIBDC> m_pPreviousFrame;
    std::unique_ptr<CDIBDC> m_pStripImage;
};
