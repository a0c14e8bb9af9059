/*
 * Keeps one zone's page in step with the zone's source. A source change enters at NotifyState,
 * which closes the open popup, updates the name and icon in the top bar and calls BuildContent.
 * That swaps the view for one of the new kind, with a slide where it can be seen, and settles
 * whether the side bar's pages close. The volume popup runs beside this: the page owns it while
 * the main window displays it, so closing it has to satisfy both.
 */
#include "brevant/pages/media/zone/mediapage.h"

#include "brevant/core/perftimer.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/frame/sidecontrols/livelayoutpanel.h"
#include "brevant/frame/topbar.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/graphics/textfit.h"
#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/library/librarywnd.h"
#include "brevant/pages/media/zone/mediasettingsview.h"
#include "brevant/pages/media/zone/mediasidebar.h"
#include "brevant/pages/media/zone/mediatab.h"
#include "brevant/pages/media/tuner/tunerkind.h"
#include "brevant/pages/media/tuner/tunerpage.h"
#include "brevant/pages/media/tuner/tvchannelpage.h"
#include "brevant/ui/iconview.h"
#include "brevant/ui/infopopup.h"
#include "brevant/ui/screenlayout.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "common/qmassert.h"
#include "platform/clock.h"

namespace {

constexpr int kTitleFormat = 0x12;
constexpr int kTitleMargin = 24;
constexpr int kTitleMovedMargin = 10;
constexpr int kKindWaiting = 3002;
constexpr int kSlideFromRight = 2;
constexpr std::uint32_t kLeaveFadeMs = 500;

// The cast gives null for a missing main window as well as for one of another type, so callers
// test the result.
CMainWnd* MainWnd() { return dynamic_cast<CMainWnd*>(g_pMainWnd); }

int MainWidth() { return g_pMainWnd ? g_pMainWnd->GetWidth() : 0; }

int TextWidth(int size, const CQMString& text) {
    return g_pFontServer ? g_pFontServer->GetTextExtent(size, text).width : 0;
}

void TraceMs(const char16_t* format, std::uint32_t ms) {
    CQMString text;
    text.Format(format, static_cast<int>(ms));
    QMTrace(text);
}

}  // namespace

CMediaPage::CMediaPage(CQMWindow* parent, const CQMRect& rect, CPageHost* host, CAudioZoneData* zone)
    : CPageWnd(parent, rect, host), m_pZone(zone) {
    SetColors(CTheme::CurrentColour(2), CTheme::CurrentColour(2));
    m_nPageTypeId = kPageId;
    SetShownFlag(0);
    const int horizontal = g_pTheme && (g_pTheme->GetFlags() & kThemeBottomBar);
    CQMRect rest = GetClientRect();
    // Breaking the bar off shrinks rest itself, so the content window must be created after this
    // line to get what remains.
    const CQMRect barRect =
        horizontal ? rest.BreakOffBottom(CTopBar::Height(), 0) : rest.BreakOffRight(kSideBarWidth, 0);
    m_pContentWnd = new CQMWindow(this, rest, GetKind());
    m_pContentWnd->SetColors(GetFaceColor(), GetBackColor());
    m_contentRect = m_pContentWnd->GetClientRect();
    m_pSideBar = new CMediaSideBar(this, barRect, this, zone,
                                   horizontal ? CScrollPanel::kHorizontal : CScrollPanel::kVertical);
    if (CMediaTab* tab = GetMediaTab()) tab->Subscribe();
    if (m_pZone) m_pZone->AddSink(this);
    AddChild(m_pSideBar);
    AddChild(m_pContentWnd);
    // Runs the notification path by hand to build the first view for the source the zone already
    // has. It comes last because that path uses both the side bar and the content window.
    NotifyState(0, CAudioZoneData::ZoneSourceChanged);
}

CMediaPage::~CMediaPage() {
    if (CMediaTab* tab = GetMediaTab()) tab->Unsubscribe();
    // The sink goes first, so no source change can start building a new view while the page is
    // being taken apart.
    if (m_pZone) m_pZone->RemoveSink(this);
    ClosePopupNow();
    DeleteContent();
    RemoveChild(m_pSideBar);
    delete m_pSideBar;
    m_pSideBar = nullptr;
    m_pZone = nullptr;
}

void CMediaPage::ClosePopupNow() {
    CInfoPopup* popup = m_pPopup;
    if (!popup) return;
    // Cleared before the main window is told to close: if that sends kCommandPopupClosed back
    // here, SendCommand deletes a null pointer and the popup is deleted just once, below.
    m_pPopup = nullptr;
    // Another owner's popup may be the one on display, and that one stays open.
    if (g_pMainWnd && g_pMainWnd->GetPopupContent() == popup) g_pMainWnd->ClosePopup(0);
    delete popup;
}

CQMWindow* CMediaPage::SendCommand(int id) {
    if (id == CMainWnd::kCommandPopupClosed) {
        // The popup has closed by itself, for instance after a fade, and as its owner the page now
        // deletes it.
        delete m_pPopup;
        m_pPopup = nullptr;
    }
    return this;
}

int CMediaPage::IsOnScreen() { return IsShown() && !(g_pMainWnd && g_pMainWnd->IsWindowBlocked(this)); }

void CMediaPage::SetActive(int flag) {
    // The frame has no leave hook of its own: the page's deactivation stands for it.
    if (!flag) OnLeave();
    CPageWnd::SetActive(flag);
    m_pSideBar->OnSourceGone(flag);
}

void CMediaPage::OnSourceGone(int flag) { m_pSideBar->OnSourceGoneNow(flag); }

int CMediaPage::OnLeave() {
    if (!m_pPopup) return 1;
    m_pPopup->FadeOver(0, 0, kLeaveFadeMs);
    // The loop blocks, so it drives the fade itself through OnIdle. The pointer is tested again on
    // each round because the end of the fade may reach SendCommand, which deletes the popup and
    // clears the member.
    while (m_pPopup && m_pPopup->IsFading()) {
        m_pPopup->OnIdle(0);
        platform::Sleep(1);
    }
    ClosePopupNow();
    return 1;
}

// A vertical bar reserves everything from its left edge to the page's right edge: a page 1024 wide
// with the bar at 954 answers 70.
int CMediaPage::GetRightReserve() { return m_pSideBar->IsHorizontalBar() ? 0 : m_width - m_pSideBar->GetLeft(); }

int CMediaPage::GetBottomReserve() { return m_pSideBar->IsHorizontalBar() ? m_pSideBar->GetHeight() : 0; }

CQMString CMediaPage::FittedTitle() const {
    const CAudioSourceEntry* source = m_pZone ? m_pZone->GetCurrentSource() : nullptr;
    if (!source) return CQMString("");
    return FitTextToWidth(CTheme::CurrentMetric(4), source->name, MainWidth() / 4);
}

CQMString CMediaPage::IconName() const {
    const CAudioSourceEntry* source = m_pZone ? m_pZone->GetCurrentSource() : nullptr;
    return source ? source->iconName : CQMString("");
}

CQMRect CMediaPage::AdjustRect(CQMWindow* bar, const CQMRect& rect) {
    if (!bar) return rect;
    const int size = CTheme::CurrentMetric(4);
    const CQMString title = FittedTitle();
    CQMRect rest = rect;
    // Pieces are cut from the right, name first and then icon, so the icon ends up left of the
    // name. What is still in rest goes back to the caller for the bar's other content.
    m_pTitle = new CTextLabel(bar, rest.BreakOffRight(TextWidth(size, title) + kTitleMargin, 0), title);
    m_pTitle->SetFontSize(size);
    m_pTitle->SetTextFormat(kTitleFormat);
    CQMRect strip = rest.BreakOffRight(rect.height * 75 / 100, 0);
    strip.Inset(0, 2);
    m_pIcon = new CIconView(bar, strip, 0);
    m_pIcon->SetIcon(IconName());
    bar->AddChild(m_pIcon);
    bar->AddChild(m_pTitle);
    return rest;
}

// Only forgets the pointers, as the label and icon are children of the bar. NotifyState tests both
// for null, so later source changes leave the bar alone.
void CMediaPage::DetachBar(CQMWindow*) {
    m_pTitle = nullptr;
    m_pIcon = nullptr;
}

int CMediaPage::NotifyState(int, int bits) {
    if (!(bits & CAudioZoneData::ZoneSourceChanged)) return 1;
    const int shown = IsShown();
    // Has to be worked out before ClosePopup below, since closing a popup can change whether the
    // page counts as blocked.
    const int animate = IsOnScreen() || (shown && m_pSideBar->IsPageUp());
    if (shown && g_pMainWnd) g_pMainWnd->ClosePopup(0);
    if (m_pTitle) {
        const int size = CTheme::CurrentMetric(4);
        const CQMString title = FittedTitle();
        m_pTitle->SetText(title, 0, 0);
        const int width = TextWidth(size, title) + kTitleMovedMargin;
        // The name is set against the main window's right edge and the icon directly to its left.
        // With a window 1280 wide and a text of 200, the label is 210 wide at 1070, and an icon 30
        // wide goes to 1040.
        m_pTitle->SetRect({MainWidth() - width, m_pTitle->GetTop(), width, m_pTitle->GetHeight()});
        if (m_pIcon)
            m_pIcon->SetRect({MainWidth() - width - m_pIcon->GetWidth(), m_pIcon->GetTop(), m_pIcon->GetWidth(),
                              m_pIcon->GetHeight()});
    }
    if (m_pIcon) m_pIcon->SetIcon(IconName());
    BuildContent(animate);
    return 1;
}

// Goes hand in hand with CreateView: a kind given a view of its own there needs a 0 here, or the
// source page stays up in front of it.
int CMediaPage::LeavesSourcePage(int kind) const {
    switch (kind) {
        case kKindSettings: return m_pZone && (m_pZone->GetSourceWord() & CMediaSideBar::kNoSourceView);
        case CAudioZoneData::kPlayerQueue:
        case CAudioZoneData::kPlayerStream:
        case kKindWaiting:
        case kKindTvChannels:
        case kKindLive:
        case kKindLiveNextPrev: return 0;
        // The tuner's kinds have the tuner page; the plain view of the rest leaves the page up.
        default: return IsTunerKind(kind) ? 0 : 1;
    }
}

// Needs a zone, which BuildContent has checked. The caller still has to add the returned view to
// the content window.
CQMWindow* CMediaPage::CreateView(int kind) {
    const int token = m_pZone->GetSourceToken();
    const int zoneId = m_pZone->GetZoneID();
    switch (kind) {
        case kKindSettings: return new CMediaSettingsView(m_pContentWnd, m_contentRect, GetKind(), token, zoneId);
        case kKindTvChannels: return new CTvChannelPage(m_pContentWnd, m_pZone, m_contentRect, GetKind());
        case CAudioZoneData::kPlayerQueue:
        case CAudioZoneData::kPlayerStream:
        case kKindWaiting: return new CLibraryWnd(m_pContentWnd, m_contentRect, m_pZone);
        case kKindLive:
        case kKindLiveNextPrev:
            return new CLiveLayoutPanel(m_pContentWnd, m_contentRect, -1, kLiveControlType, token, zoneId,
                                        GetScreenLayoutType());
        default: break;
    }
    if (IsTunerKind(kind)) return new CTunerPage(m_pContentWnd, m_pZone, m_contentRect, GetKind());
    auto* view = new CQMWindow(m_pContentWnd, m_contentRect, GetKind());
    view->SetColors(GetFaceColor(), GetBackColor());
    return view;
}

std::unique_ptr<CDIBDC> CMediaPage::RenderView(CQMWindow* view) const {
    const CQMRect place = view->GetScreenRect();
    auto image = std::make_unique<CDIBDC>(place.width, place.height, place.x, place.y, 0, 0u);
    image->FillRect(GetFaceColor(), 0, 0, place.width, place.height);
    const int shown = view->IsShown();
    // The view may be hidden at this point, so it is flagged as shown just for the painting and
    // gets its former flag back afterwards.
    view->SetShownFlag(1);
    view->Paint(image.get(), 0);
    view->SetShownFlag(shown);
    return image;
}

void CMediaPage::RedrawBarHalf() {
    CMainWnd* main = MainWnd();
    if (!main || !main->GetTopBar()) return;
    CQMDC screen(main);
    main->GetTopBar()->DrawBarInto(&screen, main->GetWidth() / 2, main->GetWidth() / 2);
}

void CMediaPage::BuildContent(int animate) {
    if (!m_pZone) return;
    // The low 16 bits are the kind and the bits above are flags: 0x10C1E gives 0xC1E, which is
    // 3102, the TV channels.
    const int kind = m_pZone->GetSourceWord() & 0xFFFF;
    m_nSourceToken = m_pZone->GetSourceToken();
    CPerfTimer timer;
    std::unique_ptr<CDIBDC> oldImage;
    // The old view is drawn only when a slide may follow, and it must happen before DeleteContent
    // destroys it. With a side bar page up, or with the source going off, the image would not be
    // used.
    if (m_pContentView && animate && !m_pSideBar->IsPageUp() && kind != kKindOff) {
        timer.Start();
        oldImage = RenderView(m_pContentView);
        TraceMs(u"OldPageDraw %d msec", timer.ElapsedMs());
    }
    if (!m_pSideBar->IsPageUp() && kind == kKindOff) {
        m_pSideBar->DismissAllZonesPopup();
        m_pSideBar->ShowSourcePage(IsOnScreen());
        // The source page has just been brought up, so the rest runs as a plain swap without a
        // slide.
        animate = 0;
    }
    DeleteContent();
    m_pContentView = CreateView(kind);
    m_pSideBar->SetNextPrev(kind == kKindLiveNextPrev, IsOnScreen());
    // On a hidden page the new view is hidden before it is added.
    if (!IsShown()) m_pContentView->Show(0, 1);
    if (CMainWnd* main = MainWnd(); main && main->GetDisplayState() == CMainWnd::kDisplayScreenSaver) OnDeactivate();
    m_pContentWnd->AddChild(m_pContentView);
    const int leaves = LeavesSourcePage(kind);
    if (!animate) {
        m_pSideBar->CloseSettingsPage(0);
        // Without animation the settings page closes in any case, the source page only for a kind
        // that has a view to show.
        if (!leaves) m_pSideBar->CloseSourcePage(0);
    } else if (!m_pSideBar->IsPageUp() || leaves) {
        if (!leaves) {
            timer.Start();
            std::unique_ptr<CDIBDC> newImage = RenderView(m_pContentView);
            TraceMs(u"NewPageGen %d msec", timer.ElapsedMs());
            CMainWnd* main = MainWnd();
            // The slide needs an old picture; the first view has none and is simply shown by the
            // next call.
            if (main && oldImage) main->SlidePageTransition(oldImage.get(), newImage.get(), m_pContentView, kSlideFromRight);
            m_pContentView->Show(1, 0);
        }
    } else {
        // Here a side bar page covers the content, so the new view is made visible first and then
        // uncovered as the pages close.
        ShowContent(1);
        m_pSideBar->CloseSettingsPage(IsOnScreen());
        m_pSideBar->CloseSourcePage(IsOnScreen());
    }
    if (animate && IsOnScreen()) RedrawBarHalf();
    m_nSourceIndex = m_pZone->GetCurrentSourceIndex();
}

void CMediaPage::ShowContent(int show) {
    if (!show) {
        m_pContentWnd->Show(0, 1);
        m_pContentWnd->SetKeepHidden(1);
        return;
    }
    // The flag is lifted even while the page is hidden, so that the content can come up later
    // together with the page.
    m_pContentWnd->SetKeepHidden(0);
    if (IsShown()) m_pContentWnd->Show(1, 1);
}

CQMWindow* CMediaPage::GetSourceContent() const {
    return m_pZone && m_pZone->GetCurrentSource() ? m_pContentWnd : nullptr;
}

void CMediaPage::DeleteContent() {
    if (!m_pContentView) return;
    m_pContentWnd->RemoveChild(m_pContentView);
    delete m_pContentView;
    // Clearing the pointer makes a second call harmless, as when the destructor follows an earlier
    // DeleteContent.
    m_pContentView = nullptr;
}

void CMediaPage::ShowVolumePopup(int kind, CQMWindow* anchor) {
    if (m_pPopup && m_nPopupKind == kind) {
        // A popup of the same kind is reused: the immediate fade to 100 replaces a fade-out that
        // EndVolumePopup may have started.
        m_pPopup->FadeOver(100, 0, 0);
        m_pPopup->SetOpacity(100);
        return;
    }
    if (g_pMainWnd && g_pMainWnd->GetPopupContent()) g_pMainWnd->ClosePopup(0);
    ClosePopupNow();
    // Tested after the close calls, so an old popup is gone even when no new one can be made.
    if (!g_pMainWnd || !m_pZone) return;
    g_pMainWnd->SetBarMode(0);
    // The cover kind takes the whole strip of the top bar; other kinds sit at the anchor, or get
    // an empty rectangle without one.
    const CQMRect rect = kind == kPopupCover ? CQMRect(0, 0, MainWidth(), CTopBar::Height())
                         : anchor           ? anchor->GetScreenRect()
                                            : CQMRect();
    if (CMediaTab* tab = GetMediaTab()) tab->CloseKeyPopup();
    m_pPopup = new CInfoPopup(g_pMainWnd, rect, m_pSideBar, kind, m_pZone->GetVolumeLevel(), kPopupFlags,
                              CQMString(""), std::nullopt, std::nullopt);
    m_nPopupKind = kind;
    m_pPopup->SetOpacity(100);
    m_pPopup->FadeOver(100, 0, 0);
    g_pMainWnd->OpenPopupWindow(m_pPopup);
}

void CMediaPage::EndVolumePopup() {
    // The pointer stays set during the delay and the fade, and is cleared once the popup reports
    // that it has closed.
    if (m_pPopup) m_pPopup->FadeOver(0, CInfoPopup::kLateFadeDelayMs, CInfoPopup::kLateFadeMs);
}

void CMediaPage::SetPopupValue(int value) {
    if (m_pPopup) m_pPopup->SetValue(value);
}
