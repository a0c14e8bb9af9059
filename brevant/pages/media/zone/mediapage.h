#pragma once
#include <memory>

#include "brevant/core/sink.h"
#include "brevant/ui/pagewnd.h"

class CAudioZoneData;
class CIconView;
class CInfoPopup;
class CMediaSideBar;
class CTextLabel;

// The page of one audio zone: its side bar and, beside it, a view chosen by the kind of the
// zone's current source, rebuilt (with a transition while on screen) whenever the source
// changes. The source's name and icon sit in the top bar while the page shows; the page owns
// the zone's volume popup.
class CMediaPage : public CPageWnd, public CObjectSink {
public:
    static constexpr int kPageId = 5006;
    static constexpr int kSideBarWidth = 70;
    static constexpr int kThemeBottomBar = 0x1000;
    static constexpr int kKindTvChannels = 3102;
    static constexpr int kKindSettings = 3103;
    static constexpr int kKindLive = 3121;
    static constexpr int kKindLiveNextPrev = 3122;
    static constexpr int kKindOff = 0;
    static constexpr int kLiveControlType = 184;
    static constexpr int kPopupFlags = 0x16;
    static constexpr int kPopupCover = 2;

    // The zone stays the media tab's.
    CMediaPage(CQMWindow* parent, const CQMRect& rect, CPageHost* host, CAudioZoneData* zone);
    ~CMediaPage() override;

    CQMWindow* SendCommand(int id) override;
    void SetActive(int flag) override;
    int GetRightReserve() override;
    int GetBottomReserve() override;
    // The source's icon and name at the right of the bar; what is left of it.
    CQMRect AdjustRect(CQMWindow* bar, const CQMRect& rect) override;
    void DetachBar(CQMWindow*) override;
    int NotifyState(int, int, void*) override { return 1; }
    int NotifyState(int zoneId, int bits) override;

    // The side bar's source page shows at once (flag 1) or closes (0) while the zone has no source.
    void OnSourceGone(int flag);
    // Before the page goes: an open popup fades out in place. Answers 1 (the page may go).
    int OnLeave();

    CQMWindow* GetContentWindow() const { return m_pContentWnd; }
    CQMWindow* GetContentView() const { return m_pContentView; }
    CMediaSideBar* GetSideBar() const { return m_pSideBar; }
    CInfoPopup* GetPopup() const { return m_pPopup; }
    CTextLabel* GetTitleLabel() const { return m_pTitle; }
    CIconView* GetIconView() const { return m_pIcon; }
    int GetSourceToken() const { return m_nSourceToken; }

    // Page generation: the view for the zone's current source.
    void BuildContent(int animate);
    // 0 hides the content window and keeps it hidden; 1 shows it again with the page.
    void ShowContent(int show);
    // The content window while the zone has a source, else null.
    CQMWindow* GetSourceContent() const;
    void ShowVolumePopup(int kind, CQMWindow* anchor);
    // The popup fades out after a while and closes itself.
    void EndVolumePopup();
    void SetPopupValue(int value);
    void DeleteContent();
    // Shown, and not behind a popup.
    int IsOnScreen() override;

private:
    CQMWindow* CreateView(int kind);
    // Whether a view of that kind leaves the side bar's source page up.
    int LeavesSourcePage(int kind) const;
    CQMString FittedTitle() const;
    CQMString IconName() const;
    void RedrawBarHalf();
    std::unique_ptr<CDIBDC> RenderView(CQMWindow* view) const;
    void ClosePopupNow();

    CQMRect m_contentRect;
    CQMWindow* m_pContentWnd = nullptr;   // a child
    CQMWindow* m_pContentView = nullptr;  // a child of the content window
    CMediaSideBar* m_pSideBar = nullptr;  // a child
    int m_nSourceToken = -1;
    CAudioZoneData* m_pZone;
    int m_nSourceIndex = -1;
    CInfoPopup* m_pPopup = nullptr;  // owned; the main window's popup while it shows
    int m_nPopupKind = 0;
    CTextLabel* m_pTitle = nullptr;  // the bar panel's
    CIconView* m_pIcon = nullptr;
};
