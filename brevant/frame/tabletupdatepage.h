#pragma once
#include <cstdint>

#include "brevant/ui/pagewnd.h"
#include "common/downloader.h"
#include "common/qmstring.h"

class CEditWnd;

// The page the main window shows when the controller holds another version of the panel
// program: it stops the tablet monitor, fetches a new copy of it, starts that and ends the panel
// program, so that the monitor installs the matching panel. It runs once, blocking the loop
// while it waits for the monitor, and writes a status line for each step.
class CTabletUpdatePage : public CPageWnd, public CDownloadCallback {
public:
    static constexpr std::int16_t kMsgGetMonitor = 8132;
    static constexpr std::int16_t kMsgGetPoolSetup = 8150;
    static constexpr int kPlatformCode = 12;
    static constexpr int kProtocol = 369;
    static constexpr int kTitleFontSize = 30;
    static constexpr int kStatusFontSize = 18;
    static constexpr int kFirstStatusY = 52;
    static constexpr int kStatusStep = 20;
    static constexpr std::uint32_t kMonitorWaitMs = 10000;
    static constexpr std::uint32_t kWaitStepMs = 100;
    static constexpr int kPumpMs = 10;
    static constexpr std::uint32_t kFailurePauseMs = 5000;
    static constexpr std::uint32_t kShutdownPauseMs = 10000;
    static constexpr char kMonitorWindowClass[] = "CTesselWnd";

    CTabletUpdatePage(CQMWindow* parent, const CQMRect& rect);

    // The first activation runs the update.
    void SetActive(int flag) override;
    void AddStatusLine(const CQMString& text);
    void OnProgress(int received, int total) override;
    // 1 when the panel program may end.
    int RunUpdate();
    int StopMonitor();
    int DownloadProgram(std::int16_t recordId);
    int StartProgram();
    const CQMString& GetProgramPath() const { return m_strProgramPath; }
    CEditWnd* GetLevelBar() const { return m_pLevelBar; }

private:
    // Waits in steps, pumping the controller link, until the monitor's window is there (or gone).
    bool WaitForMonitorWindow(bool present);
    bool IsMonitorWindowPresent() const;

    CQMString m_strProgramPath;
    int m_nNextStatusY = kFirstStatusY;
    CEditWnd* m_pLevelBar = nullptr;
    int m_bUpdatePending = 1;
};
