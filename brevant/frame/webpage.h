#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "brevant/ui/pagewnd.h"
#include "common/downloader.h"
#include "common/messagesink.h"
#include "common/qmrect.h"
#include "common/qmstring.h"

class CBusySpinner;
class CFlat3DButton;
class CQMMSG;

// The web tab's page. The panel has no browser of its own: the page starts the browser program
// over its area with the panel window's handle, shows, hides, commands and closes it, shows a
// spinner while it reports work, and prepares its start page, favourites files and font. There
// is one browser program for the whole panel program.
class CWebPage : public CPageWnd, public CMessageSink, public CDownloadCallback {
public:
    static constexpr std::int16_t kMsgGetBrowser = 8140;
    static constexpr std::int16_t kMsgFavouritesList = 8142;
    static constexpr std::int16_t kMsgFavouriteFile = 8144;
    static constexpr std::int16_t kMsgFont = 9681;
    static constexpr int kPlatformCode = 12;
    static constexpr int kProtocol = 369;
    static constexpr int kMaxAddress = 2048;
    static constexpr std::uint32_t kAppearWaitMs = 2500;
    static constexpr std::uint32_t kCloseWaitMs = 5000;
    static constexpr std::uint32_t kWaitStepMs = 100;
    static constexpr std::uint32_t kHomeSlideMs = 250;
    static constexpr int kCommandHome = 1000;
    static constexpr int kCommandFocus = 1001;
    static constexpr int kCommandBack = 1024;
    static constexpr int kCommandForward = 1025;
    static constexpr int kCommandStop = 1026;
    static constexpr int kCommandReload = 1027;
    static constexpr int kLastBrowserCommand = 1029;
    static constexpr char kBrowserWindowClass[] = "iExplore";
    static constexpr char kFontFile[] = "\\NANDFLASH\\ARIAL.TTF";
    static constexpr char kFontName[] = "ARIAL.TTF";

    CWebPage(CQMWindow* parent, const CQMRect& rect, int compact);
    ~CWebPage() override;

    void Open(const CQMString& address, int noNavigation);
    void Draw(CQMDC* dc) override;
    CQMWindow* SendCommand(int id) override;
    int OnIdle(int busy) override;
    void OnDeactivate() override;
    void Refresh() override;
    CQMRect AdjustRect(CQMWindow* bar, const CQMRect& rect) override;
    void OnConnectionChanged(int state) override;
    const CQMRect& GetSpinnerRect() const { return m_spinnerRect; }
    CBusySpinner* GetSpinner() const { return m_pSpinner.get(); }

    // The browser program (webpagebrowser.cpp).
    static void SetBusy(int flag);
    static int IsBusy();
    static int IsBrowserWindowPresent();
    static int IsBrowserRunning();
    // Whether the process is the browser program this panel started: only its notices count.
    static int IsBrowserProcess(int processId);
    static void CloseBrowser();
    static void CloseBrowserNoWait();
    // Forgets what this run of the panel program has done (favourites fetched, font installed, the
    // last navigation value, the busy flag), as a new run starts.
    static void Clear();
    static int EnsureBrowserProgram();
    // Over this page's area.
    int LaunchBrowserProgram(const CQMString& address, int noNavigation);
    // The browser's window shown over the others, or hidden with the panel window active again.
    static void ShowBrowserWindow();
    static void HideBrowserWindow();
    // The panel window shrinks to the bar and the browser's window takes the focus.
    static void HandScreenToBrowser(int barHeight);

    // What the browser program finds beside the panel (webpagefiles.cpp).
    static int FetchFavouriteFile(const CQMString& folder, const CQMString& name);
    static int InstallBrowserFont();
    // The names of the favourites list reply; a count beyond the names reads the names there.
    static std::vector<CQMString> ReadFavouriteNames(CQMMSG& reply);
    // A name from outside that may become a file of the favourites folder.
    static bool IsPlainFileName(const std::u16string& name);
    // The font reply's bytes: false when its size passes them.
    static bool ReadFontBytes(CQMMSG& reply, const std::uint8_t*& bytes, int& size);

private:
    CFlat3DButton* AddBarButton(CQMWindow* bar, const CQMRect& rect, const char* iconName, int command);
    // The favourites folders beside the tablet monitor, the start page and the favourites files.
    static void PrepareFavourites();
    static void SetStartPage(const CQMString& favouritesFolder);
    static void FetchFavourites(const CQMString& favouritesFolder);
    void GoHome();

    // One browser program for the whole panel program.
    static inline int s_nBrowserProcess = 0;  // with its thread: 0 when none was started or it was closed
    static inline int s_nBrowserThread = 0;
    static inline int s_bBusy = 0;
    static inline int s_bFavouritesFetched = 0;
    static inline int s_nLastNoNavigation = 0;
    static inline int s_bFontInstalled = 0;

    CQMRect m_spinnerRect;
    std::unique_ptr<CBusySpinner> m_pSpinner;
    int m_bCompact;
};
