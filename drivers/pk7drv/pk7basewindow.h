#pragma once
#include <optional>

#include "drivers/pk7drv/pk7window.h"
#include "varkel/runtime/qmtimer.h"

class CPK7HighlightWindow;
class CPK7IconWindow;

// A page of the remote: the window the remote component shows whole (0, 0, 240, 320), known by its
// page id (and, for a page that stands in for another, the id of the page it replaced). It is its
// own owner; its windows reach the device, the bars, the title and the soft keys through it.
// It owns what every page shares: a top bar (a status strip, or the controls of the zone's header),
// a bottom bar of one of seven modes, the client area between them and the volume bar that stands
// in for the top bar while the zone's volume changes.
class CPK7BaseWindow : public CPK7Window {
public:
    static constexpr int kBarHeight = 22;
    enum BarMode { kTitleBar, kPageArrows, kUpDownArrows, kTwoPages, kNoArrows, kSoftKeys, kPlainBar };
    enum PageID { kHome = 0, kClimate = 2, kSecurity = 3, kLighting = 4 };

    CPK7BaseWindow(CPK7Device* device, const CQMRect& rect, int pageId, int replacedId, const CQMString& title,
                   const CQMString& icon);
    ~CPK7BaseWindow() override;

    CPK7Device* PageDevice() const { return m_pDevice; }
    int PageID() const { return m_nPageID; }
    int ReplacedID() const { return m_nReplacedID; }
    // Home, climate, security and lighting: their top bar is the remote's status strip.
    bool IsStatusPage() const;

    void Tick() override;
    void Draw(CPK7Stream& stream) override;
    // The menu and media keys are the device's.
    bool OnKeyDown(int code) override;

    // False while what the page draws is not there yet (an answer it waits for, the volume bar).
    virtual bool IsReadyToDraw() { return m_nVolumeShown < 0; }
    virtual void OnSourceChanged(int) {}
    // The zone's volume (0 to 100) while a volume key is held: 60 segments over the top bar.
    virtual void ShowVolume(int volume);
    // The remote reported a new power state or level.
    virtual void OnRemoteStatus();
    // True while the page shows a code pad, whose touches must leave no trace of where they fell.
    virtual bool ShowsCodePad() const { return false; }
    virtual void BuildTopBar();

    // The bars' strips: the top one (the zone header's height on other pages) and the bottom 22
    // pixels; the client area lies between.
    virtual CQMRect TopBarRect() const;
    virtual CQMRect BottomBarRect() const;
    CQMRect ClientRect() const;
    CQMRect ClipToClient(const CQMRect& rect) const { return rect.IntersectWith(ClientRect()); }
    // A top-bar window asked to be drawn again.
    virtual void MarkTopBar() { m_bTopBarDirty = true; }
    bool TopBarDirty() const { return m_bTopBarDirty; }

    // Shows one bottom-bar variant and hides the others; the caller redraws.
    virtual void SetBarMode(int mode);
    int BarMode() const { return m_nBarMode; }
    // Page arrows for a page of n pages.
    void SetPageCountMode(int pages);
    // Centres the title (and the page icon) on the bottom row.
    void SetTitle(const CQMString& text, bool redraw);
    // Upper-cased, without placing it; true when it changed.
    virtual bool SetTitleText(const CQMString& text);
    CQMString TitleText() const;
    void SetTopTitle(const CQMString& text);
    virtual void SetSoftKeys(const CQMString& left, const CQMString& right, bool redraw);
    void SetRightSoftKey(const CQMString& text, bool redraw);
    CQMString SoftKey(int side) const;
    // The pressed look of a part of the visible bottom bar; without a stream in a drawing of its own.
    virtual void FlashSoftKey(int part, CPK7Stream* stream = nullptr, bool spare = false);
    // The three keys under the screen.
    void FlashKey(int key);
    // The side keys step through a tab list of the device with wrap (flashed when the index moves)
    // and the middle one opens the list's overview when it has more than one entry: the index
    // the list is to show, or none for other keys. The overview replaces this page: the caller
    // takes the device first and acts only when its index differs.
    std::optional<int> StepTab(int list, int code);
    void RedrawBottomBar();
    void DrawBottomBar(CPK7Stream& stream);
    // Every child but the bars.
    void DeleteContent();

    // A bar's plain look, and its lit look (a toggle that is on).
    static void ApplyBarColours(CPK7HighlightWindow* bar);
    static void LightBar(CPK7HighlightWindow* bar);
    // The bars, for the pages built on them.
    CPK7HighlightWindow* TitleBar() const { return m_pTitleBar; }
    CPK7HighlightWindow* NavigationBar() const { return m_pNavBar; }
    CPK7IconWindow* NavigationIcon() const { return m_pNavIcon; }
    CPK7HighlightWindow* SoftKeyStrip() const { return m_pSoftKeyStrip; }
    CPK7HighlightWindow* TopBar() const { return m_pTopBar; }
    CPK7TextWindow* TopTitle() const { return m_pTopTitle; }
    int VolumeShown() const { return m_nVolumeShown; }

protected:
    // A page with a top bar of its own: the old one goes, the new one is spared as a bar.
    void ReplaceTopBar(std::unique_ptr<CPK7HighlightWindow> bar);
    // The battery at the bar's left end.
    void AddBatteryTo(CPK7Window* bar);

private:
    void BuildBottomBar(const CQMString& icon);
    void BuildNavigationBar(const CQMString& icon);
    void BuildZoneHeader();
    bool IsBar(const CPK7Window* window) const;
    void PlaceTitleRow(CPK7IconWindow* icon, CPK7TextWindow* text, const CQMRect& bar, int textWidth);
    void DrawVolumeSegments(CPK7Stream& stream, int from, int to, int lit, const CQMRect& rows) const;

    CPK7Device* m_pDevice;
    int m_nPageID;
    int m_nReplacedID;
    CQMString m_icon;
    int m_nBarMode = kTitleBar;

    CPK7HighlightWindow* m_pTitleBar = nullptr;
    CPK7TextWindow* m_pTitleText = nullptr;
    CPK7IconWindow* m_pTitleIcon = nullptr;
    CPK7HighlightWindow* m_pPlainBar = nullptr;
    CPK7HighlightWindow* m_pBackStrip = nullptr;
    CPK7HighlightWindow* m_pSoftKeyStrip = nullptr;
    CPK7TextWindow* m_pSoftLeft = nullptr;
    CPK7TextWindow* m_pSoftRight = nullptr;
    CPK7HighlightWindow* m_pNavBar = nullptr;
    CPK7IconWindow* m_pLeftArrow = nullptr;
    CPK7IconWindow* m_pRightArrow = nullptr;
    CPK7TextWindow* m_pNavLeft = nullptr;
    CPK7TextWindow* m_pNavRight = nullptr;
    CPK7TextWindow* m_pNavCentre = nullptr;
    CPK7IconWindow* m_pNavIcon = nullptr;
    CPK7HighlightWindow* m_pTopBar = nullptr;
    CPK7TextWindow* m_pTopTitle = nullptr;

    int m_nVolumeShown = -1;
    CQMTimer m_volumeTimer;
    bool m_bTopBarDirty = false;
};
