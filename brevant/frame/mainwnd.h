#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/core/perftimer.h"
#include "common/qmrect.h"
#include "brevant/graphics/decodeprogress.h"
#include "brevant/ui/housemodelist.h"
#include "brevant/ui/intercomlink.h"
#include "brevant/ui/windowhost.h"
#include "common/messagesink.h"
#include "common/qmoblist.h"
#include "platform/programwindow.h"

class CColorMap;
class CHardwareKeys;
class CIdleTask;
class CMainTab;
class CPageWnd;
class CPanelSettings;
class CRemoteLoginPage;
class CScreenSaver;
class CTabItem;
class COverlay;
class CPopupHost;
class CPopupWnd;
class CTopBar;

// The panel's one top-level window: it owns the program window, is the root of the window tree
// (the top bar and the current page are its children; popups, the connecting screen and
// overlays are held by it), repaints the dirty region through a back buffer at most every 15 ms,
// routes input and runs the main loop.
class CMainWnd : public CWindowHost, public CMessageSink, public CDecodeProgress {
public:
    static constexpr int kDirtyRepaintMs = 15;
    static constexpr std::uint32_t kPeriodicMs = 250;
    static constexpr int kSliceMs = 20;
    static constexpr std::uint32_t kTouchEndMs = 500;
    static constexpr std::uint32_t kTouchReportMs = 5000;
    static constexpr std::int16_t kMsgTouchReport = 116;
    static constexpr std::int16_t kMsgRefresh = 127;
    static constexpr int kCommandExit = 5014;
    static constexpr int kCommandPopupClosed = 100000;
    // the page bar's buttons, for the top bar
    static constexpr int kCommandMainMenu = 9500;
    static constexpr int kCommandItemMenu = 9501;
    static constexpr int kCommandPrevious = 9502;
    static constexpr int kCommandNext = 9503;
    static constexpr char kMainMenuIcon[] = "MAIN\\96PT\\MISC\\G";
    static constexpr std::int16_t kMsgTabList = 8146;
    // display states
    static constexpr int kDisplayNormal = 0;
    static constexpr int kDisplayScreenSaver = 1;
    static constexpr int kDisplayOff = 2;

    CMainWnd(const CQMRect& rect, std::uint32_t optionFlags);
    ~CMainWnd() override;

    int CreateWin32Window(int showMode);
    // Where program windows made from now on show: memory only, or an SDL2 window.
    static void SetWindowBackEnd(platform::DisplayBackEnd backEnd);
    platform::WindowHandle GetHandle() const { return m_hWnd; }

    // Repaint.
    void InvalidateWindow(CQMWindow* window) override;
    void InvalidateRect(const CQMRect& rect, int mode) override;
    bool HasDirtyRegion() const { return m_dirty.count > 0; }
    int HasPendingUpdates() const override { return HasDirtyRegion(); }
    void UpdateScreen(CQMDC* screen = nullptr) override;
    void Paint(CQMDC* dc, int erase) override;
    // The window tree as it shows without the popup: what a transition that closes the popup ends on.
    void PaintUnderPopup(CQMDC* dc, int erase);
    CColorMap* GetShadePainter();

    // Captures: new images owned by the caller.
    std::unique_ptr<CDIBDC> CaptureRect(const CQMRect& screenRect);
    std::unique_ptr<CDIBDC> CaptureWindowRect(CQMWindow* window, const CQMRect& screenRect);
    std::unique_ptr<CDIBDC> CaptureWindow(CQMWindow* window);
    std::unique_ptr<CDIBDC> CaptureScreen() override;

    // The frame (mainwndframe.cpp): the top bar from the controller's tab list (asked for
    // without a record), tab 0's first page under it. 1 when built from a tab list; 0 leaves the
    // Home-only or an empty bar and has the frame rebuilt later.
    int BuildFrame(CQMMSG* record);
    int IsFrameRebuildDue() const { return m_bFrameRebuild; }
    // Removes, never deletes, the old page: pages are their tabs'.
    void SetCurrentPage(CPageWnd* page, CMainTab* tab, CTabItem* item);
    CQMWindow* GetCurrentPage() const override { return m_pCurrentPage; }
    void SetBarMode(int mode) override;
    void BuildPageBar(CPageWnd* page, CMainTab* tab, CTabItem* item);
    // The main-menu button at the left of the bar rectangle; what is left of it.
    CQMRect AddMenuButton(const CQMRect& rect);
    // The first frame after the program window exists.
    void InitialFrame();
    // For remote clients while the link is down; it goes when the link comes up.
    void OpenRemoteLoginPage();
    CRemoteLoginPage* GetRemoteLoginPage() const { return m_pRemoteLoginPage; }

    // Transitions (mainwndtransitions.cpp); each plays to its end before it returns.
    void ShowConnectingScreen();
    void HideConnectingScreen();
    CQMWindow* GetConnectingScreen() const { return m_pConnectingWnd.get(); }
    // The old page image moves a quarter of the way and fades while the new one slides in over
    // it from the side (direction 2: from the right).
    void SlidePageTransition(CDIBDC* oldImage, CDIBDC* newImage, CQMWindow* window, int direction);
    void OpenUpdaterPage();
    CPageWnd* GetUpdaterPage() const { return m_pUpdaterPage; }

    // The per-panel settings record, kept for the window's life.
    CPanelSettings* GetPanelSettings() const override { return m_pPanelSettings.get(); }
    CQMRect GetPageRect() const;
    // Bytes of physical memory still free: the tabs free pages below a floor.
    virtual std::uint64_t GetFreeMemory() const;
    CTopBar* GetTopBar() const { return m_pTopBar; }
    CPopupWnd* GetPopupContent() const override;
    void OpenPopup(CPopupWnd* window, const CQMRect& finalRect, const CQMRect& startRect, int ownsContent) override;
    void OpenPopupWindow(CPopupWnd* window) override;
    void ClosePopup(int animate) override;
    // The controller's notice (mainwndnotice.cpp): the screen wakes and the notice replaces any popup.
    static constexpr std::int16_t kMsgNotice = 5491;
    void ShowNotice(const CQMString& text);
    static constexpr std::int16_t kMsgTabletPower = 122;
    static constexpr std::int16_t kMsgInstallStep = 8078;
    static constexpr std::int16_t kMsgShowTab = 15532;
    // The whole window black with the text in white across it, for ms; then painted again.
    void ShowFullScreenText(const CQMString& text, int fontSize, std::uint32_t ms);
    // Before the new program is fetched: the running one becomes the backup copy and the browser
    // program goes; the periodic work then opens the updater page.
    void InstallStep();
    // The tab the controller names for a panel that wakes, selected under the screen saver or
    // the dark screen so that it shows when the panel wakes.
    void ShowTabWhileAsleep(int kind, int item);
    void AddOverlay(COverlay* overlay) override;
    void RemoveOverlay(COverlay* overlay) override;
    void SetModalWindow(CPopupWnd* window) { m_pModalWnd = window; }
    CPopupWnd* GetModalWindow() const { return m_pModalWnd; }
    void SetFullScreenVideo(int on) { m_bFullScreenVideo = on; }
    // Full-screen video holds the screen: nothing else repaints meanwhile.
    int AreScreenUpdatesSuspended() const { return m_bFullScreenVideo; }
    int GetDisplayState() const { return m_nDisplayState; }
    const CHouseModeList* GetHouseModeList() const override { return &m_houseModes; }
    // Asks the controller for the house modes again at the next idle pass.
    void ReloadHouseModes() { m_bHouseModesStale = 1; }

    // Controller records addressed to the main window.
    void OnMessage(CQMMSG* record) override;
    // Controller link (mainwndconnection.cpp).
    static constexpr std::int16_t kMsgClientHello = 29;
    static constexpr int kClientHelloValue = 369;
    static constexpr std::int16_t kMsgStringTable = 17504;
    static constexpr std::int16_t kMsgClockRequest = 8110;
    static constexpr std::int16_t kMsgConfigVersionRequest = 8267;
    static constexpr std::int16_t kMsgTopBarHello = 9110;
    static constexpr std::int16_t kMsgStatus = 26;
    static constexpr std::int16_t kMsgProgramVersion = 8128;
    static constexpr std::uint32_t kRebuildDelayMs = 5000;
    static constexpr std::uint32_t kStatusMs = 5000;
    static constexpr std::uint32_t kClockRequestMs = 3600000;
    void OnConnectionChanged(int state) override;
    // Periodic work (mainwndperiodic.cpp).
    void Rebuild();
    // 1 same version (or no check for this client kind), 2 versions differ, 3 could not check.
    int CheckProgramVersion();
    void SendStatus();
    int GetLevel();
    void SelectPendingTab();
    // The go-to-tab record: {int kind, int item}, for the web tab then {string address, int flag}.
    void GoToTab(CQMMSG& record);
    void SetPendingTab(int tab, int item) {
        m_nPendingTab = tab;
        m_nPendingItem = item;
    }
    int GetPendingTab() const { return m_nPendingTab; }
    int GetPendingItem() const { return m_nPendingItem; }
    // The web tab opens the address with the flags (CWebTab's start-page flags) once the
    // periodic work selects it.
    void SetPendingNavigation(int flags, const CQMString& address);
    int IsVersionCheckPending() const { return m_bVersionCheckPending; }

    // Screen saver and display power (mainwnddisplaypower.cpp).
    static constexpr std::int16_t kMsgShowTabQuery = 15531;
    static constexpr std::int16_t kMsgWake = 120;
    static constexpr std::uint32_t kKeepAwakeMs = 5000;
    std::uint32_t GetScreenSaverTimeout() const;
    std::uint32_t GetDisplayOffTimeout() const;
    int SetDisplayPower(int on);
    int CheckDisplayPower();
    void StartScreenSaver();
    void ExitScreenSaver();
    void ApplyIdleTimeouts();
    void ApplyDisplayMode();
    CScreenSaver* GetScreenSaver() const { return m_pScreenSaver.get(); }
    // The front-panel keys and LEDs; their listeners hear every key change of the idle pass.
    CHardwareKeys* GetHardwareKeys() const { return m_pHardwareKeys.get(); }
    void SuppressIdleTimeouts(int on) { m_bSuppressTimeouts = on; }
    void RequestLeaveScreenSaver() { m_bLeaveScreenSaver = 1; }
    int IsClockKnown() const { return m_bClockKnown; }
    // New messages waiting: the screen saver's clock shows a sign while there are any.
    int GetNewMessageCount() const { return m_nNewMessages; }
    void SetNewMessageCount(int count) { m_nNewMessages = count; }
    // The controller's repeated sound (1003): played at once, then again by the idle pass.
    static constexpr std::int16_t kMsgRepeatSound = 1003;
    int GetSoundPlays() const { return m_nSoundPlayed; }

    // The wave device's and the incoming intercom call's records (mainwndaudio.cpp).
    static constexpr std::int16_t kMsgPlayStream = 5500;
    // 1 when the record was one of them.
    int OnAudioMessage(CQMMSG* record);
    // The idle pass's audio work, after the repaint.
    void ServiceAudio();
    // The controller link went: the incoming call ends.
    void EndIncomingCall();
    // Leaves the screen saver or the dark display; otherwise counts as activity.
    void WakeUp();
    // Counts as a touch: the screen saver counts from now.
    void NoteActivity();
    CIntercomLink* GetIncomingLink() const { return m_pIncomingLink.get(); }

    // Input.
    int IsWindowBlocked(CQMWindow* window) override;
    void OnPenInput(std::uint32_t message, int x, int y, int keyState);
    void OnKeyUp(int key) override;
    // What other programs may post to the program window: the frame request and the browser
    // helper's notices, and characters (Ctrl+Q).
    static std::vector<std::uint32_t> OutsideMessages();
    static std::int64_t WndProc(platform::WindowHandle window, std::uint32_t message, std::uint64_t wParam,
                                std::int64_t lParam);

    // Commands: ids above 0 reach OnFrameCommand and go no further.
    CQMWindow* SendCommand(int id) override;
    virtual void OnFrameCommand(int id, int parameter);
    int GetExitRequest() const { return m_bExitRequest; }
    void RequestRebuild(int version) override;
    int GetConfigVersion() const { return m_nConfigVersion; }
    int IsRebuildRequested() const { return m_bPageRebuild; }

    // Main loop and tasks.
    int RunMainLoop();
    void QueueTask(CIdleTask* task);
    void CancelTasks(CIdleTask* owner);
    int HasQueuedTasks() { return !m_tasks.IsEmpty(); }
    // The loop's one task of a pass, when one waits; false when the main window went meanwhile.
    bool RunQueuedTask();
    int OnIdle(int busy) override;
    bool Continue(int done, int total) override;
    // The random-tap test taps the screen on its own; message 15529 switches it on.
    void SetRandomTapTest(int on) { m_bRandomTapTest = on; }

protected:
    // The display checks of each loop pass, by display state; the screen-saver and
    // display-power rules fill them.
    virtual void NormalStateStep();
    virtual void ScreenSaverStep();
    void KeepAwake(int screenSaverStep);
    void StartRepeatedSound(CQMMSG* record);
    void PlayRepeatedSound();
    void ResetRepeatedSound();
    // Pen input while the screen saver runs or the display is off.
    void OnPenWhileDark(std::uint32_t message, int x, int y);
    // The periodic handler of the idle pass: non-zero when it did something and wants the next pass.
    virtual int OnPeriodic();
    void OnShow(int show, int force) override;

    // The display comes on for the first frame.
    virtual void SwitchDisplayOn();
    void MakeTopBar(COLORREF background);
    void DeleteTopBar();
    int BuildDefaultFrame();
    // The page's items off the bar, then the page out of the tree.
    void DetachCurrentPage();
    void RemoveCurrentPage();
    void ZoomScreens(CDIBDC* leaving, CDIBDC* coming);
    void SlideInUpdaterPage(CPageWnd* page);

    void OnPaintMessage();
    void OnCharMessage(int character);
    void ShutdownOnCtrlQ();
    void PaintDirtyRect(const CQMRect& rect);
    CQMRect ClipWhileScreenSaver(const CQMRect& rect) const;
    // Takes the popup out of the tree and closes its host; false when none was open.
    bool DropPopup(int animate);
    void StepRandomTap();
    // Pumps the controller link for what is left of the pass's 20 ms.
    void PumpRestOfSlice(CPerfTimer& pass);

    std::uint32_t m_nOptionFlags = 0;
    std::unique_ptr<platform::ProgramWindow> m_pWindow;
    platform::WindowHandle m_hWnd = nullptr;

    // Window tree and full-screen holders.
    CTopBar* m_pTopBar = nullptr;
    CQMWindow* m_pCurrentPage = nullptr;
    CRemoteLoginPage* m_pRemoteLoginPage = nullptr;  // a child while it exists
    CPageWnd* m_pUpdaterPage = nullptr;              // a child while it exists
    std::unique_ptr<CQMWindow> m_pConnectingWnd;
    std::unique_ptr<CPopupHost> m_pPopupHost;
    CPopupWnd* m_pModalWnd = nullptr;
    int m_bFullScreenVideo = 0;
    CQMObList m_overlays;

    // Dirty region and back buffer.
    CRectList m_dirty;
    CPerfTimer m_repaintTimer;
    std::unique_ptr<CDIBDC> m_pBackBuffer;
    std::unique_ptr<CColorMap> m_pShadePainter;

    // Display state and its stamps.
    int m_nDisplayState = kDisplayNormal;
    std::uint32_t m_dwLastActivity = 0;
    std::uint32_t m_dwScreenSaverStart = 0;

    // Loop state.
    CQMObList m_tasks;
    CIdleTask* m_pRunningTask = nullptr;
    std::uint32_t m_dwPeriodicStamp = 0;
    int m_bExitRequest = 0;
    int m_nConfigVersion = 0;
    int m_bPageRebuild = 0;
    int m_bFrameRebuild = 0;
    int m_bPenDown = 0;
    std::uint32_t m_dwTouchReportStamp = 0;
    std::unique_ptr<CHardwareKeys> m_pHardwareKeys;
    std::unique_ptr<CPanelSettings> m_pPanelSettings;
    CHouseModeList m_houseModes;
    int m_bHouseModesStale = 0;

    // Controller link and periodic work.
    std::uint32_t m_dwConnectStamp = 0;
    int m_bVersionCheckPending = 1;
    int m_bVersionMismatchForced = 0;
    int m_bClockKnown = 0;
    std::uint32_t m_dwClockRequestStamp = 0;
    std::uint32_t m_dwStatusStamp = 0;
    int m_nLevel = 0xFF;
    std::uint32_t m_dwLevelStamp = 0;
    int m_bStringReloadPending = 0;
    std::uint32_t m_dwStringReloadStamp = 0;
    int m_nPendingTab = -1;
    int m_nPendingItem = -1;
    CQMString m_strRepeatSound;
    int m_nSoundRepeats = 0;
    int m_nSoundPlayed = 0;
    std::uint32_t m_dwSoundInterval = 0;
    std::uint32_t m_dwSoundStamp = 0;

    // A call from another station: a passive hands-free link.
    std::unique_ptr<CIntercomLink> m_pIncomingLink;

    // Screen saver and display power.
    std::unique_ptr<CScreenSaver> m_pScreenSaver;
    std::uint32_t m_dwKeepAwakeStamp = 0;
    std::uint32_t m_dwDisplayPowerStamp = 0;
    int m_bLeaveScreenSaver = 0;
    int m_bSuppressTimeouts = 0;
    int m_nNewMessages = 0;

    // Random-tap test.
    int m_bRandomTapTest = 0;
    int m_bRandomTapPressed = 0;
    std::uint32_t m_dwRandomTapHoldMs = 0;
    int m_nRandomTapX = 0;
    int m_nRandomTapY = 0;
    std::uint32_t m_dwRandomTapStamp = 0;
};

// The main window while its program window exists, and between creating that window and its first message.
extern CMainWnd* g_pLiveMainWnd;
extern CMainWnd* g_pPendingMainWnd;
