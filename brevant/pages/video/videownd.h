#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/frame/cameraregistry.h"
#include "brevant/graphics/decodeprogress.h"
#include "brevant/pages/video/streamfifo.h"
#include "brevant/ui/idletask.h"
#include "brevant/ui/qmwindow.h"
#include "common/messagesink.h"

class CDIBDC;
class CQMMSG;
class CRecorderWnd;
class CVideoWndListener;
struct mpeg2dec_s;

// The panel's window of live camera pictures. It asks the controller for a camera's stream and
// takes it in on its own sink: MPEG-2 chunks decoded at most one picture per idle pass, JPEG
// tiles decoded straight into the frame, and whole JPEG frames decoded at once or, while the
// screen is touched, later from the main window's task queue. It also runs the camera's sound,
// turns taps, drags and arrow keys into camera commands and shows the controller's caption.
// videownd.cpp: state, messages and streams; videowndmpeg2.cpp: the MPEG-2 path;
// videowndjpeg.cpp: tiles and frames; videowndshow.cpp: display; videowndinput.cpp: pen and keys.
class CVideoWnd : public CQMWindow, public CMessageSink, public CIdleTask, public CLiveVideo {
public:
    // sent
    static constexpr std::int16_t kMsgAck = 6001;
    static constexpr std::int16_t kMsgKeyA = 6002;
    static constexpr std::int16_t kMsgKeyB = 6003;
    static constexpr std::int16_t kMsgStart = 6018;
    static constexpr std::int16_t kMsgStop = 6022;
    static constexpr std::int16_t kMsgKeyT = 6024;
    static constexpr std::int16_t kMsgKeyU = 6026;
    static constexpr std::int16_t kMsgCameraInfo = 6039;
    static constexpr std::int16_t kMsgAudioStart = 6045;
    static constexpr std::int16_t kMsgAudioStop = 6047;
    static constexpr std::int16_t kMsgMoveLeft = 6049;
    static constexpr std::int16_t kMsgMoveRight = 6051;
    static constexpr std::int16_t kMsgMoveUp = 6053;
    static constexpr std::int16_t kMsgMoveDown = 6055;
    static constexpr std::int16_t kMsgMoveEnd = -1;  // 0xFFFF
    static constexpr std::int16_t kMsgPoint = 6061;
    static constexpr std::int16_t kMsgCameraState = 6073;
    static constexpr std::int16_t kMsgQueued = 6075;
    // received
    static constexpr std::int16_t kMsgTile = 6000;
    static constexpr std::int16_t kMsgChunk = 6007;
    static constexpr std::int16_t kMsgCapabilities = 6019;
    static constexpr std::int16_t kMsgStopped = 6023;
    static constexpr std::int16_t kMsgIgnored = 6034;
    static constexpr std::int16_t kMsgCameraValues = 6040;
    static constexpr std::int16_t kMsgSoundFormat = 6042;
    static constexpr std::int16_t kMsgAudioFormat = 6046;
    static constexpr std::int16_t kMsgStateReport = 6074;
    static constexpr std::int16_t kMsgCaption = 6076;
    static constexpr std::int16_t kMsgFrameTurned = 6077;
    static constexpr std::int16_t kMsgChunkTurned = 6078;
    static constexpr std::int16_t kMsgFrame = 6080;
    static constexpr std::int16_t kMsgRecorderCamera = 6514;
    static constexpr std::int16_t kMsgRecorderStatus = 6501;
    // capabilities
    static constexpr int kCapDragBox = 0x400;
    // thresholds
    static constexpr int kDecodeThreshold = 5000;
    static constexpr int kCatchUpBytes = 20000;
    static constexpr std::uint32_t kFrameGapMs = 500;
    static constexpr int kStillSlack = 20000;

    CVideoWnd(CQMWindow* parent, const CQMRect& rect, int contentWidth, int contentHeight, CVideoWndListener* listener,
              int border, int cameraId, int sizeClass, int showCaption);
    ~CVideoWnd() override;

    // Recorder mode: the page that hears of the playback's state and frames; the playback's
    // camera id asked for (value: the recorded camera) becomes this window's, -1 without reply.
    int AskRecorderCamera(CRecorderWnd* page, int value);
    CRecorderWnd* GetRecorderPage() const { return m_pRecorder; }
    // The playback id of the query's reply; -1 when it holds none.
    static int ReadRecorderCamera(CQMMSG* reply);

    // Streams.
    bool StartStream(int cameraId, int sizeClass);
    void StopStream();
    int Resume() override;
    int Suspend() override;
    void StartAudio() override;
    void StopAudio() override;
    int GetCameraId() const override { return m_nCameraId; }
    // Only a window that is shown: hidden pages keep their windows quiet.
    void ShowAgain() override {
        if (IsShown()) OnShow(1, 0);
    }
    void RestampFrameTick() override;
    int IsStreaming() const { return m_bStreaming; }
    int IsAudioOn() const { return m_bAudioOn; }
    int IsStopPending() const { return m_bStopPending; }
    int IsDecodeEnabled() const { return m_bDecodeEnabled; }
    int GetSizeClass() const { return m_nSizeClass; }
    void SetSizeClass(int sizeClass);

    void SetModal(int on) { m_bModal = on; }
    int IsModal() const { return m_bModal; }
    void EnablePen(int on) { m_bPenEnabled = on; }
    void SetCapabilities(int flags) { m_nCapabilities = flags; }
    int GetCapabilities() const { return m_nCapabilities; }
    int GetScrollPos() const { return m_nScrollPos; }
    int GetScrollRange() const { return m_nScrollRange; }
    int GetQueuedBytes() const { return m_fifo.Held(); }

    // The frame surface (videowndshow.cpp).
    // The frame, or null: the caller then owns it; only after a still came in.
    std::unique_ptr<CDIBDC> TakeStill();
    void ClearFrame();
    // The picture stretched over the whole frame, not drawn yet.
    void ShowImage(CDIBDC* picture);
    void ScrollBy(int delta);
    CDIBDC* GetFrame() const { return m_pFrame.get(); }
    // A frame of that size: the current one, else a new one; null while a deferred decode
    // writes into a frame of another size.
    CDIBDC* GetFrameSurface(int width, int height);
    // Puts a decoded picture (rows stride pixels apart) into the frame and draws it.
    void ShowPicture(CQMDC* dc, const std::uint16_t* pixels, int width, int height, int stride);
    void DrawFrame(CQMDC* dc, int x, int y, int width, int height);
    void ShowFrame(CQMDC* dc);
    void PresentJpegFrame(CQMDC* dc, int width, int height, int signal);

    // Window.
    void SetRect(const CQMRect& rect) override;
    void Paint(CQMDC* dc, int erase) override;
    void Draw(CQMDC* dc) override;
    int OnPenDown(int x, int y, int keyState) override;
    int OnPenMove(int x, int y, int keyState) override;
    int OnPenUp(int x, int y, int keyState) override;
    void NotifyChildren() override;
    void OnKeyDown(int key) override;
    int OnIdle(int busy) override;
    void OnShow(int show, int force) override;
    void OnDeactivate() override;
    void Refresh() override;

    // Controller link.
    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int connected) override;
    // The deferred JPEG frame.
    void Run(CDecodeProgress* progress) override;

    // Whether the display stretches pictures itself (a display object exists).
    static int HasHardwareStretch();

private:
    struct CDragBox {
        int active = 0;
        int cx = 0, cy = 0, hw = 0, hh = 0;
        int Shows() const { return active && hw > 10 && hh > 10; }
    };

    int IsBlocked();
    int SendIntsFromSink(std::int16_t id, std::initializer_list<int> values);
    void OpenSound(CQMMSG* record, int withDefault);
    void OnMoveReply(int direction);
    void OnStateReport(CQMMSG* record);
    void OnRecorderStatus(CQMMSG* record);
    void ShowCaption(CQMMSG* record);
    // Frames closer than 500 ms while the screen is touched are dropped; false drops this one.
    bool PassFrameThrottle();
    void FreeSurfaces();
    void DrawPlaceholder();
    CQMDC* WindowContext(std::unique_ptr<CQMDC>& slot);

    // MPEG-2 (videowndmpeg2.cpp).
    void TakeChunk(CQMMSG* record, int turned);
    int DecodeStep(int skipB);
    void ShowDecodedPicture();
    void CloseDecoder();

    // JPEG (videowndjpeg.cpp).
    void TakeTile(CQMMSG* record);
    void TakeFrame(CQMMSG* record, int turned);
    void DecodeFrameNow(const std::uint8_t* data, int size, int turned);
    void AcknowledgeRecord(CQMMSG* record);
    void SetSizeClassByWidth(int width);

    // Display (videowndshow.cpp).
    void Highlight(std::uint16_t* pixels, int width, int height, int stride) const;
    void ScaleIntoFrame(const std::uint16_t* pixels, int width, int height, int stride);
    void BltHighlightedFrame(CQMDC* dc, int dx, int dy, int sx, int sy, int width, int height);
    void ComposeWithChildren(CQMDC* dc, int dx, int dy, int sx, int sy, int width, int height);
    void PaintChildren(CQMDC* dc);
    int StretchToWindow(CQMDC* dc, CDIBDC* source, int width, int height);
    CDIBDC* StretchSource(int width, int height);

    // Pen (videowndinput.cpp).
    int IsInPictureArea(int x, int y) const;
    void SendMove(std::int16_t id, int direction);
    void ShowDragBox();

    CVideoWndListener* m_pListener;
    CRecorderWnd* m_pRecorder = nullptr;
    int m_bShowCaption;
    int m_bModal = 0;
    int m_bDecodeEnabled = 1;
    int m_nScrollRange = 0;
    int m_nScrollPos = 0;
    int m_nBorder;
    int m_nCameraId;
    int m_nInitialSizeClass;
    int m_nSizeClass;
    int m_nAnnouncedSizeClass = -1;
    int m_nCapabilities = 0;
    int m_bStillReceived = 0;
    int m_bDecodeLock = 0;
    std::unique_ptr<CDIBDC> m_pFrame;
    std::unique_ptr<CDIBDC> m_pSource;
    std::unique_ptr<CDIBDC> m_pStretchSource;
    std::unique_ptr<CDIBDC> m_pStretchTarget;
    int m_bStopPending = 0;
    int m_bAudioOn = 0;
    int m_bStreaming = 0;
    int m_bPenEnabled = 1;
    int m_moves[4] = {0, 0, 0, 0};  // left, right, up, down
    std::uint32_t m_dwLastFrameTick;
    CDragBox m_drag;
    int m_bPenDownInside = 0;
    int m_nOwnStateValue = 0;  // the third value of the last state report
    std::vector<std::uint8_t> m_pendingStill;
    int m_nPendingLength = 0;
    int m_bPendingTurned = 0;
    CStreamFifo m_fifo;
    mpeg2dec_s* m_pDecoder = nullptr;
    int m_bTurnStream = 0;
    std::vector<std::uint16_t> m_turnBuffer;
    int m_nTurnWidth = 0;
    int m_nTurnHeight = 0;
    std::int64_t m_nPassInterval;
    std::int64_t m_nLastPass = 0;
    int m_nCatchUp = 0;
    int m_bChunkSkipB = 0;
    int m_nSkipDisplay = 0;
    int m_bSinkRegistered = 0;
    // Cleared when the window goes: a deferred decode finds out whether it may go on.
    std::shared_ptr<int> m_pAlive = std::make_shared<int>(1);
};
