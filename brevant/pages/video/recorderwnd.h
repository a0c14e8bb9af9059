#pragma once
#include <cstdint>
#include <memory>

#include "brevant/ui/qmwindow.h"
#include "common/messagesink.h"
#include "common/qmstring.h"
#include "common/qmtime.h"

class CAlphaDIBDC;
class CDIBDC;
class CQM3DButton;
class CQMPushButton;
class CRecorderTimeView;
class CSpinEditWnd;
class CVideoWnd;

// The camera page's recorder mode: the camera's recording played back in a video window, with
// transport buttons, a speed control and a time line of what was recorded when. The playback
// runs under a stream id the video window asks for; the controller reports the position and
// state through the video window, and a translucent bar over the picture shows the date and
// time of the frame played. Seeks while the user drags the time line are held back while five
// commands wait for their acknowledgement, keeping only the newest.
// recorderwnd.cpp: layout, commands and messages; recorderwndstatus.cpp: the state and the bar.
class CRecorderWnd : public CQMWindow, public CMessageSink {
public:
    // commands of the children
    static constexpr int kCommandPlay = 1001;
    static constexpr int kCommandReplay = 1002;
    static constexpr int kCommandPause = 1003;
    static constexpr int kCommandTrackForward = 1004;
    static constexpr int kCommandTrackBack = 1005;
    static constexpr int kCommandSpeed = 1006;
    // transport commands on the wire
    static constexpr int kGoTo = 0;
    static constexpr int kPlay = 1;
    static constexpr int kReplay = 2;
    static constexpr int kPause = 3;
    static constexpr int kSpeed = 4;
    static constexpr int kTrackForward = 5;
    static constexpr int kTrackBack = 6;
    // records
    static constexpr std::int16_t kMsgChanged = 6500;
    static constexpr std::int16_t kMsgEnd = 6516;
    static constexpr std::int16_t kMsgTransport = 6518;
    static constexpr std::int16_t kMsgAcknowledge = 6519;
    static constexpr std::int16_t kMsgMapRequest = 6520;
    static constexpr std::int16_t kMsgMap = 6521;
    // layout
    static constexpr int kControlsWidth = 300;
    static constexpr int kControlsHeight = 200;
    static constexpr int kGapMetric = 39;
    static constexpr int kFrameColour = 4;
    static constexpr int kVideoCamera = 0x7fff;
    // playback
    static constexpr int kMaxOutstanding = 5;
    static constexpr int kNormalSpeed = 10;
    static constexpr int kMinSpeedStep = 10;
    static constexpr int kMaxSpeedStep = 1000;
    // the time-stamp bar
    static constexpr int kBarMaxWidth = 350;
    static constexpr int kBarHeight = 24;
    static constexpr int kBarTop = 10;
    static constexpr int kBarRadius = 8;
    static constexpr int kBarAlpha = 100;
    static constexpr COLORREF kBarColour = 0x323232;
    static constexpr int kTextFont = 20;
    static constexpr int kTextInset = 10;

    CRecorderWnd(CQMWindow* parent, const CQMRect& rect, int cameraId);
    ~CRecorderWnd() override;

    // The video window's hooks (recorderwndstatus.cpp): every status report, every picture put
    // into the frame, and every JPEG frame.
    void OnStatus(int state, const CQMString& text, const CQMTime& time);
    void DrawFrameOverlay(CDIBDC* frame);
    void ShowStill(CDIBDC* picture);

    // The time line's calls: a seek to the dragged-to time, and a new zoom span.
    void Seek(const CQMTime& time);
    void UpdateSpeedRange(int redraw);

    int GetCameraId() const { return m_nCameraId; }
    int GetRecorderCameraId() const { return m_nRecorderCameraId; }
    int GetState() const { return m_nState; }
    int GetOutstanding() const { return m_nOutstanding; }
    int HasPendingSeek() const { return m_bSeekPending; }
    int IsReloadPending() const { return m_bReloadPending; }
    const CQMString& GetDateText() const { return m_dateText; }
    const CQMString& GetTimeText() const { return m_timeText; }
    CVideoWnd* GetVideoWindow() const { return m_pVideo; }
    CRecorderTimeView* GetTimeView() const { return m_pTimeView; }
    CSpinEditWnd* GetSpeedControl() const { return m_pSpeed; }
    CQMPushButton* GetPlayButton() const { return m_pPlay; }
    CQMPushButton* GetPauseButton() const { return m_pPause; }
    CQM3DButton* GetReplayButton() const { return m_pReplay; }
    const CQMRect& GetControlsRect() const { return m_controlsRect; }
    // Where the bar lies over the picture, in this window's coordinates.
    CQMRect GetBarRect() const;

    void Draw(CQMDC* dc) override;
    CQMWindow* SendCommand(int id) override;
    int OnIdle(int busy) override;
    void OnShow(int show, int force) override;
    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int connected) override;

private:
    void BuildControls(const CQMRect& box, int gap);
    void AskRecorderCamera();
    // 6518 with a time raises the count of commands waiting for their acknowledgement.
    void SendTransport(int command, const CQMTime& time);
    void SendTransportNow(int command);
    void SendSpeed();
    void EndPlayback();

    // The bar (recorderwndstatus.cpp).
    void MakeBarImage();
    void UpdateButtons(int playing);
    void UpdateTexts(const CQMTime& time);
    void DrawTexts(CDIBDC* target, int x, int y);
    // The bar with the texts over the picture under it, on the screen.
    void ShowBar();
    void FreeFrameImages();

    int m_nCameraId;
    int m_nRecorderCameraId = -1;
    int m_nState = -1;
    CVideoWnd* m_pVideo = nullptr;  // children
    CQMPushButton* m_pPlay = nullptr;
    CQMPushButton* m_pPause = nullptr;
    CQM3DButton* m_pReplay = nullptr;
    CSpinEditWnd* m_pSpeed = nullptr;
    CRecorderTimeView* m_pTimeView = nullptr;  // in its container child
    int m_nSpeed = kNormalSpeed;
    int m_bReloadPending = 1;
    CQMTime m_pendingSeek;
    int m_bSeekPending = 0;
    int m_nOutstanding = 0;
    CQMString m_dateText;
    CQMString m_timeText;
    CQMRect m_controlsRect;
    std::unique_ptr<CAlphaDIBDC> m_pBar;
    std::unique_ptr<CDIBDC> m_pBarComposition;
    std::unique_ptr<CDIBDC> m_pFrameImage;
};
