/*
 * Drives one audio zone from a column or row of buttons and shows the source or settings page over
 * the content of the media page. Button commands arrive in SendCommand and zone changes in
 * NotifyState, while OnIdle does the timed work: the held Off button, the deferred source page and
 * the volume ramp. OpenPage and ClosePage change the page, the button selection and the visibility
 * of the content together. BuildButtons can run again during the bar's life, so a button pointer
 * is good only until the next build.
 */
#include "brevant/pages/media/zone/mediasidebar.h"

#include <algorithm>

#include "brevant/frame/mainwnd.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/zone/mediapage.h"
#include "brevant/pages/media/zone/mediasettingspanel.h"
#include "brevant/pages/media/zone/mediasourcepage.h"
#include "brevant/pages/media/zone/mediatab.h"
#include "brevant/ui/flat3dbutton.h"
#include "brevant/ui/flatbutton.h"
#include "brevant/ui/fontfitter.h"
#include "brevant/ui/infopopup.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "common/localstring.h"
#include "common/serversend.h"
#include "platform/clock.h"

namespace {

constexpr int kStyleBar = 10;
constexpr int kStyleUpper = 2;
constexpr int kStyleLower = 8;
constexpr int kIconFlags = 0x38;
constexpr std::uint32_t kSelectionStyle = 3;
constexpr int kDeferredSourcePage = 0x40;
constexpr int kCaptionFont = 41;
constexpr int kGreyedPercent = 60;
constexpr int kFitMargin = 4;
constexpr int kNoFontMaximum = 200;
constexpr int kPopupHeight = 100;
constexpr std::uint32_t kAllZonesPopupFlags = 24;
constexpr std::int16_t kMsgZoneCommand = 4445;

CQMString Upper(const char* key) { return LoadLocalString(key, "Media", 1); }

CMainWnd* MainWnd() { return dynamic_cast<CMainWnd*>(g_pMainWnd); }

}  // namespace

CMediaSideBar::CMediaSideBar(CQMWindow* parent, const CQMRect& rect, CMediaPage* page, CAudioZoneData* zone,
                             int orientation)
    : CScrollPanel(parent, rect, orientation),
      m_pMediaPage(page),
      m_pZone(zone),
      m_nMode(orientation),
      m_dwOffPressedAt(platform::TickCount()) {
    SetOpacity(100);
    // The zone must not be null and has to outlive the bar, whose destructor takes the sink off
    // again.
    m_pZone->AddSink(this);
    Show(1, 0);
    BuildButtons();
}

CMediaSideBar::~CMediaSideBar() {
    // Closing the settings page of a zone without a source opens the source page in its place, so
    // DeletePages has to come after it.
    CloseSettingsPage(0);
    DeletePages();
    if (CInfoPopup* popup = m_pAllZonesPopup) {
        // The member is cleared before ClosePopup because the popup-closed command deletes
        // whatever it points to. With null there, the delete below is the only one.
        m_pAllZonesPopup = nullptr;
        if (g_pMainWnd && g_pMainWnd->GetPopupContent() == popup) g_pMainWnd->ClosePopup(0);
        delete popup;
    }
    m_pZone->RemoveSink(this);
}

CMediaSourcePage* CMediaSideBar::GetSourcePage() const { return static_cast<CMediaSourcePage*>(m_pSourcePage); }

CMediaSettingsPanel* CMediaSideBar::GetSettingsPage() const {
    return static_cast<CMediaSettingsPanel*>(m_pSettingsPage);
}

int CMediaSideBar::HasVolume() const { return (m_pZone->GetZoneFlags() & kHasVolume) != 0; }

int CMediaSideBar::HasMute() const { return (m_pZone->GetZoneFlags() & kHasMute) != 0; }

int CMediaSideBar::KeepsSourcePage() const {
    return !m_pZone->GetCurrentSource() || (m_pZone->GetSourceWord() & kNoSourceView);
}

// The four fixed rows are volume up, volume down, Off and Source. Mute and Settings make it six,
// so a column 600 high gets rows of 100.
int CMediaSideBar::GetRowCount() const {
    return 4 + (HasMute() && HasVolume() ? 1 : 0) + (m_pZone->GetZoneOptions() != kNoSettings ? 1 : 0) +
           (m_bNextPrev ? 2 : 0);
}

void CMediaSideBar::BuildButtons() {
    DestroyChildren();
    // A new build may leave out mute, settings, next or previous, and their pointers must then
    // read as null instead of pointing to destroyed children.
    m_pUp = m_pDown = m_pOff = m_pNext = m_pPrevious = nullptr;
    m_pMute = m_pSource = m_pSettings = nullptr;
    m_pCaption = nullptr;
    ResetEdges();
    const int vertical = !IsHorizontalBar();
    const int rowHeight = m_height / GetRowCount();
    CQMRect rest = GetClientRect();
    // Cuts the place of one button off what is left: a full-width row in a column, a piece 100
    // wide in a horizontal bar. The order of the calls therefore sets the order of the buttons on
    // screen.
    auto cut = [&](bool end, int gap) {
        if (vertical) return end ? rest.BreakOffBottom(rowHeight, gap) : rest.BreakOffTop(rowHeight, gap);
        return end ? rest.BreakOffRight(kHorizontalButton, gap) : rest.BreakOffLeft(kHorizontalButton, gap);
    };
    if (HasMute() && HasVolume()) {
        m_pMute = AddFlatButton(cut(true, 1), kStyleBar, Upper("Mute"), CQMString("MAIN\\96PT\\SIDEBAR\\VOL_MUTE"),
                                kIconFlags, this);
        m_pMute->SetCommandId(kCmdMute);
        m_pMute->SetSelectionMode(kSelectionStyle);
        m_pMute->SetSelected(m_pZone->GetMute() != 0, 0, 0);
    }
    // A column keeps its volume buttons for a zone without volume, only disabled; a horizontal bar
    // leaves them out.
    if (HasVolume() || vertical) BuildVolume(rest, rowHeight);
    m_pOff = AddFlat3DButton(cut(false, 1), kStyleBar, Upper("Off"), CQMString("MAIN\\96PT\\SIDEBAR\\SIDEBAR_OFF"),
                             kIconFlags, this);
    // Press and release send separate commands, which lets OnIdle measure how long the button is
    // held.
    m_pOff->SetCommands(kCmdOffPress, kCmdOffRelease);
    m_pOff->SetFlags(m_pOff->GetFlags() & ~CQMButton::kActOnPress);
    const int withSettings = m_pZone->GetZoneOptions() != kNoSettings;
    // As the last button of a column, Source takes all that is left, including what the division
    // into rows loses: 603 divided by five rows gives 120 each and 3 to spare.
    m_pSource = AddFlatButton(vertical && !withSettings && !m_bNextPrev ? rest : cut(false, 1), kStyleBar,
                              Upper("Source"), CQMString("MAIN\\96PT\\SIDEBAR\\SOURCE"), kIconFlags, this);
    m_pSource->SetCommandId(kCmdSource);
    m_pSource->SetSelectionMode(kSelectionStyle);
    SetLeftEdge(m_pSource);
    if (m_bNextPrev) {
        const CQMRect first = cut(false, 1);
        const CQMRect second = cut(false, 1);
        // The first slice of a horizontal bar is the left one, so Previous gets it and Next stands
        // to its right.
        m_pNext = AddFlat3DButton(vertical ? first : second, kStyleBar, Upper("Next"), CQMString(""), -1, this);
        m_pPrevious = AddFlat3DButton(vertical ? second : first, kStyleBar, Upper("Prev"), CQMString(""), -1, this);
        m_pNext->SetCommandId(kCmdNext);
        m_pPrevious->SetCommandId(kCmdPrevious);
        SetLeftEdge(m_pNext);
    }
    if (withSettings) {
        CQMRect place = rest;
        // In a horizontal bar Settings fills the leftover space only up to one and a half buttons:
        // with Source 100 wide, 150 is used whole, while 151 is cut back to 100.
        if (!vertical && place.width > m_pSource->GetWidth() * 3 / 2) place.width = m_pSource->GetWidth();
        m_pSettings = AddFlatButton(place, kStyleBar, Upper("Settings"), CQMString("MAIN\\96PT\\SIDEBAR\\SETTINGS"),
                                    kIconFlags, this);
        m_pSettings->SetCommandId(kCmdSettings);
        m_pSettings->SetSelectionMode(kSelectionStyle);
        SetLeftEdge(m_pSettings);
    }
    FitButtonFonts();
    // This waits until the buttons exist, because OpenPage marks Source as selected. A rebuild
    // with the page already up leaves it alone.
    if (KeepsSourcePage() && !m_pSourcePage) ShowSourcePage(0);
    m_pSource->FinishSelection();
    if (m_pSettings) m_pSettings->FinishSelection();
}

void CMediaSideBar::BuildVolume(CQMRect& rest, int rowHeight) {
    const int vertical = !IsHorizontalBar();
    CQMRect up, down;
    CQMRect caption;
    if (vertical) {
        caption = rest.CreateSplitBottom(2 * rowHeight);
        down = rest.BreakOffBottom(rowHeight, 0);
        up = rest.BreakOffBottom(rowHeight, 1);
    } else {
        up = rest.BreakOffRight(kHorizontalButton, 1);
        down = rest.BreakOffRight(kHorizontalButton, 1);
    }
    if (vertical) {
        m_pCaption = CreateLabelAligned(caption, Upper("Volume"), CTheme::CurrentMetric(kCaptionFont), 1);
        if (!HasVolume())
            m_pCaption->SetTextColor(
                BlendColorPercent(m_pCaption->GetTextColor(), CTheme::CurrentColour(2), kGreyedPercent));
    }
    m_pUp = AddFlat3DButton(up, vertical ? kStyleUpper : kStyleLower, CQMString(""),
                            CQMString("MAIN\\96PT\\SIDEBAR\\VOL_UP"), kIconFlags, this);
    m_pDown = AddFlat3DButton(down, vertical ? kStyleLower : kStyleUpper, CQMString(""),
                              CQMString("MAIN\\96PT\\SIDEBAR\\VOL_DN"), kIconFlags, this);
    m_pUp->SetCommands(kCmdUpPress, kCmdUpRelease);
    m_pDown->SetCommands(kCmdDownPress, kCmdDownRelease);
    if (!HasVolume()) {
        for (CFlat3DButton* button : {m_pUp, m_pDown}) {
            button->SetSelfEnabled(0);
            button->Enable(0, 0);
        }
    }
    SetRightEdge(m_pDown);
}

// Gathers the text of each button with its inner rectangle, less 4 on every side, and has the
// fitter find one size for the whole set. Children that are not buttons are passed over.
void CMediaSideBar::FitButtonFonts() {
    CFontFitter fitter(this);
    std::vector<CQMWindow*> buttons;
    for (CQMWindow* child = GetFirstChild(); child; child = child->GetNextSibling()) {
        if (!dynamic_cast<CQMButton*>(child)) continue;
        buttons.push_back(child);
        CQMRect inner = child->GetInnerRect();
        inner.Inset(kFitMargin, kFitMargin);
        fitter.AddText(child->GetText(), inner);
    }
    const int size = fitter.FitFont(true, true, kNoFontMaximum);
    for (CQMWindow* button : buttons) {
        button->SetFontSize(size);
        button->ClearTextChanged();
    }
}

void CMediaSideBar::SetNextPrev(int shown, int repaint) {
    // In a column the value is 0 whatever is asked for, so the call returns without a rebuild.
    const int value = IsHorizontalBar() && shown ? 1 : 0;
    if (value == m_bNextPrev) return;
    m_bNextPrev = value;
    BuildButtons();
    if (repaint) InvalidateIfOnScreen();
    // BuildButtons sets the mute selection from the zone's mute state alone; this adds the
    // condition that the zone has a source.
    UpdateMute();
}

void CMediaSideBar::UpdateMute() {
    if (!m_pMute) return;
    m_pMute->SetSelected(m_pZone->GetCurrentSource() && m_pZone->GetMute(), 0, 0);
    if (IsShown()) m_pMute->InvalidateIfOnScreen();
}

int CMediaSideBar::NotifyState(int, int bits) {
    if (bits & CAudioZoneData::ZoneVolumeChanged) m_pMediaPage->SetPopupValue(m_pZone->GetVolumeLevel());
    // Mute is read again on volume and source changes, since UpdateMute depends on both the mute
    // state and the current source.
    if (bits & (CAudioZoneData::ZoneSourceChanged | CAudioZoneData::ZoneVolumeChanged)) UpdateMute();
    return 1;
}

CQMWindow* CMediaSideBar::SendCommand(int id) {
    switch (id) {
        case kCmdUpPress: Ramp(0); return this;
        case kCmdDownPress: Ramp(1); return this;
        case kCmdUpRelease:
        case kCmdDownRelease: Ramp(-1); return this;
        case kCmdMuteKey:
            // The key can arrive when the bar has no mute button; it then goes on to the base
            // class. Otherwise it acts just like the button.
            if (!m_pMute) break;
            [[fallthrough]];
        case kCmdMute: m_pZone->SendZoneCommand(kZoneMute, 0, 0); return this;
        case kCmdSource:
            // Source toggles its page, except while the zone has no source or one without a view.
            // The page then stays, because ShowSourcePage does nothing when it is already up.
            if (m_pSourcePage && !KeepsSourcePage())
                CloseSourcePage(1);
            else if (m_pZone->GetSourceCount() > 0)
                ShowSourcePage(1);
            return this;
        case kCmdNext:
        case kCmdPrevious:
            SendInts(0, kMsgZoneCommand, {m_pZone->GetZoneID(), id == kCmdNext ? kZoneNext : kZonePrevious, 0, 0});
            return this;
        case kCmdSettings:
            // A second tap closes the settings page. If the current source has no view to return
            // to, the source page replaces it instead.
            if (!m_pSettingsPage)
                ShowSettingsPage(1);
            else if (!(m_pZone->GetSourceWord() & kNoSourceView))
                CloseSettingsPage(1);
            else
                ShowSourcePage(1);
            return this;
        case kCmdOffPress:
            m_bOffHeld = 1;
            m_dwOffPressedAt = platform::TickCount();
            return this;
        case kCmdOffRelease: OnOffReleased(); return this;
        case CMainWnd::kCommandPopupClosed:
            delete m_pAllZonesPopup;
            m_pAllZonesPopup = nullptr;
            return this;
        default: break;
    }
    return CQMWindow::SendCommand(id);
}

// Direction 0 ramps up, 1 ramps down and a negative value stops. The argument comes from the main
// window's width: 804 gives 100. In volume mode 1 the pressed button blinks; in other modes the
// media page shows a volume popup.
void CMediaSideBar::Ramp(int direction) {
    const int argument = ((g_pMainWnd ? g_pMainWnd->GetWidth() : 0) - 4) / 8;
    if (m_pZone->GetVolumeMode() == 1) {
        if (direction < 0) {
            m_pMediaPage->EndVolumePopup();
            m_pZone->StopRamp();
            for (CFlat3DButton* button : {m_pUp, m_pDown})
                if (button) button->SetBlinking(0);
            return;
        }
        if (!m_pZone->StartRamp(direction, argument)) return;
        if (CFlat3DButton* pressed = direction == 0 ? m_pUp : m_pDown) pressed->SetBlinking(1);
        // Naming the base class keeps this extra pass clear of the bar's own OnIdle, with its Off
        // timing and RepeatRamp.
        CScrollPanel::OnIdle(0);
        return;
    }
    if (direction < 0) {
        m_pZone->StopRamp();
        m_pMediaPage->EndVolumePopup();
        return;
    }
    if (!m_pZone->GetCurrentSource()) return;
    m_pZone->StartRamp(direction, argument);
    m_pMediaPage->ShowVolumePopup(CMediaPage::kPopupCover, nullptr);
}

void CMediaSideBar::OnOffReleased() {
    const int held = m_bOffHeld;
    m_bOffHeld = 0;
    // Once the popup is up, letting go only fades it. The zone is not switched off on its own,
    // whether or not the message for all zones has gone out.
    if (m_pAllZonesPopup) {
        m_pAllZonesPopup->FadeOver(0, 0, kFadeMs);
        return;
    }
    // Held past all zones off, whose popup has gone meanwhile: nothing more to do.
    if (!held) return;
    ShowSourcePage(1);
    m_pZone->SelectSource(nullptr);
    m_pMediaPage->BuildContent(1);
    // If the source page was already up, ShowSourcePage built nothing new, so the page is told of
    // the change directly.
    if (CMediaSourcePage* page = GetSourcePage()) page->NotifyState(m_pZone->GetZoneID(), CAudioZoneData::ZoneSourceChanged);
}

// The first call of a hold only opens the popup, with the bar as its command target. Later calls
// move its value and finally send the message that turns all zones off.
void CMediaSideBar::StepOffHold(std::uint32_t elapsed) {
    if (!m_pAllZonesPopup) {
        if (!g_pMainWnd) return;
        g_pMainWnd->SetBarMode(0);
        const int width = g_pMainWnd->GetWidth() / 2;
        const CQMRect place{(g_pMainWnd->GetWidth() - width) / 2, g_pMainWnd->GetHeight() / 2 - kPopupHeight / 2,
                            width, kPopupHeight};
        m_pAllZonesPopup = new CInfoPopup(g_pMainWnd, place, this, CInfoPopup::kKindBar, 0, kAllZonesPopupFlags,
                                          LoadLocalString("All Zones Off", "Media", 0), RGB(200, 0, 0),
                                          RGB(255, 0, 0));
        m_pAllZonesPopup->SetOpacity(100);
        m_pAllZonesPopup->FadeOver(100, 0, 0);
        g_pMainWnd->OpenPopupWindow(m_pAllZonesPopup);
        return;
    }
    // The ramp starts 500 ms into the press: at 1500 ms held is 1000 and the popup shows 50, and
    // at 2500 ms it shows 100 and the message goes out.
    const std::uint32_t held = elapsed - kOffHoldMs;
    m_pAllZonesPopup->SetValue(static_cast<int>(std::min<std::uint32_t>(held * 100 / kAllOffRampMs, 100)));
    if (held < kAllOffRampMs) return;
    // Clearing the flag keeps OnIdle from coming back here, so one press sends the message once,
    // even if the finger stays down.
    m_bOffHeld = 0;
    m_pAllZonesPopup->FadeOver(0, 0, kFadeMs);
    SendInts(0, CMediaTab::kMsgAllZonesOff, {});
}

int CMediaSideBar::OnIdle(int busy) {
    if (m_bOffHeld) {
        const std::uint32_t elapsed = platform::TickCount() - m_dwOffPressedAt;
        // In the first 500 ms of a hold the pass ends here, and the deferred page and the ramp
        // repeat wait.
        if (!m_pAllZonesPopup && elapsed < kOffHoldMs) return 0;
        StepOffHold(elapsed);
    }
    if (m_nDeferred & kDeferredSourcePage) {
        // The zone may have got a source, or the settings page may have opened, since the bit was
        // set, so both are checked again. The bit is dropped either way.
        if (!m_pZone->GetCurrentSource() && !m_pSettingsPage) ShowSourcePage(1);
        m_nDeferred &= ~kDeferredSourcePage;
    }
    const int result = CScrollPanel::OnIdle(busy);
    m_pZone->RepeatRamp();
    return result;
}

void CMediaSideBar::OnShow(int show, int force) {
    if (show) {
        if (m_pSourcePage && !KeepsSourcePage()) CloseSourcePage(0);
        if (m_pSettingsPage) CloseSettingsPage(0);
        // Closing the settings page may already have brought the source page up; ShowSourcePage
        // then finds it and does nothing.
        if (KeepsSourcePage()) ShowSourcePage(0);
        // The content stays covered while the source page is up.
        if (!m_pSourcePage) m_pMediaPage->ShowContent(1);
    }
    CScrollPanel::OnShow(show, force);
}

// With the flag set, this only leaves a bit for OnIdle, which opens the page with a slide.
// OnSourceGoneNow opens it at once and without one.
void CMediaSideBar::OnSourceGone(int flag) {
    if (m_pZone->GetCurrentSource()) return;
    if (flag)
        m_nDeferred |= kDeferredSourcePage;
    else
        CloseSourcePage(0);
}

void CMediaSideBar::OnSourceGoneNow(int flag) {
    if (m_pZone->GetCurrentSource()) return;
    if (flag)
        ShowSourcePage(0);
    else
        CloseSourcePage(0);
}

void CMediaSideBar::DismissAllZonesPopup() {
    if (!m_pAllZonesPopup) return;
    m_bOffHeld = 0;
    if (m_pOff) m_pOff->StopAnimation();
    m_pAllZonesPopup->FadeOver(0, 0, kFadeMs);
    // Its own close (when faded) deletes it through the main window's notice.
    while (m_pAllZonesPopup && !m_pAllZonesPopup->IsFadedOut()) {
        // The fade is stepped from here, so the caller is held up until the popup has faded or is
        // gone. The loop tests the member each time because a step may end in the popup-closed
        // command, which deletes the popup and clears the member.
        m_pAllZonesPopup->OnIdle(0);
        platform::Sleep(1);
    }
    CInfoPopup* popup = m_pAllZonesPopup;
    if (!popup) return;
    if (g_pMainWnd && g_pMainWnd->GetPopupContent() == popup) g_pMainWnd->ClosePopup(0);
    // ClosePopup can delete the popup through the same command. Only a member that still holds the
    // old pointer shows that the delete is left to do here.
    if (m_pAllZonesPopup == popup) {
        m_pAllZonesPopup = nullptr;
        delete popup;
    }
}

CQMRect CMediaSideBar::PageArea() {
    CMainWnd* main = MainWnd();
    if (!main) return {};
    CQMRect area = main->GetPageRect();
    // Takes the bar off the page rectangle: a page 800 wide beside a column of 120 leaves 680.
    if (IsHorizontalBar())
        area.height -= m_height;
    else
        area.width -= m_width;
    return area;
}

std::unique_ptr<CDIBDC> CMediaSideBar::CapturePageArea() {
    CMainWnd* main = MainWnd();
    return main ? main->CaptureRect(PageArea()) : nullptr;
}

void CMediaSideBar::SelectButtons(int source, int settings) {
    if (m_pSource) m_pSource->SetSelected(source, 0, 1);
    if (m_pSettings) m_pSettings->SetSelected(settings, 0, 1);
}

void CMediaSideBar::RemovePage(CMediaPageHeader*& page) {
    CMediaPageHeader* gone = page;
    if (!gone) return;
    // The caller's pointer is cleared first, so that code running during the removal finds no
    // page. The page then leaves its parent's child list before it is deleted.
    page = nullptr;
    if (CQMWindow* parent = gone->GetParent()) parent->RemoveChild(gone);
    delete gone;
}

void CMediaSideBar::DeletePages() {
    RemovePage(m_pSourcePage);
    RemovePage(m_pSettingsPage);
}

void CMediaSideBar::OpenPage(int settings, int animate) {
    if (animate && g_pMainWnd) g_pMainWnd->SetBarMode(0);
    // The popup has to be gone before the first picture is taken, or it would show in the slide.
    DismissAllZonesPopup();
    std::unique_ptr<CDIBDC> before = animate ? CapturePageArea() : nullptr;
    CQMRect area;
    // The page takes the space the bar leaves in their common parent, less theme metric 40 at top
    // and bottom.
    GetParentRemainder(&area);
    area.Inset(0, CTheme::CurrentMetric(40));
    CQMWindow* parent = GetParent();
    CMediaPageHeader* page = nullptr;
    if (settings)
        page = m_pSettingsPage = new CMediaSettingsPanel(parent, area, m_pZone, this);
    else
        page = m_pSourcePage = new CMediaSourcePage(parent, area, m_pZone, this, nullptr);
    SelectButtons(!settings, settings);
    // The page that was up goes only after its successor has been created, so going from settings
    // to source passes through no state without a page.
    if (settings)
        RemovePage(m_pSourcePage);
    else
        RemovePage(m_pSettingsPage);
    m_pMediaPage->ShowContent(0);
    // The new page joins the parent once the old one and the content are out of the way, and
    // before the second picture, which has to show it.
    parent->AddChild(page);
    if (!before) return;
    std::unique_ptr<CDIBDC> after = CapturePageArea();
    AnimateSwap(before.get(), after.get(), 0, PageArea(), this);
}

void CMediaSideBar::ShowSourcePage(int animate) {
    if (!m_pSourcePage) OpenPage(0, animate);
}

void CMediaSideBar::ShowSettingsPage(int animate) {
    if (!m_pSettingsPage) OpenPage(1, animate);
}

void CMediaSideBar::ClosePage(int settings, int animate) {
    if (!(settings ? m_pSettingsPage : m_pSourcePage)) return;
    // The picture of the open page comes before any change, including the button selection.
    std::unique_ptr<CDIBDC> before = animate ? CapturePageArea() : nullptr;
    SelectButtons(0, 0);
    if (settings)
        RemovePage(m_pSettingsPage);
    else
        RemovePage(m_pSourcePage);
    // A zone without a source has no content to uncover, so closing settings leads to the source
    // page. It opens without its own animation because the slide below already covers the whole
    // change.
    if (settings && !m_pZone->GetCurrentSource())
        OpenPage(0, 0);
    else
        m_pMediaPage->ShowContent(1);
    if (!before) return;
    // By now either the source page or the content is in place, and this picture is what the
    // closing slide ends on.
    std::unique_ptr<CDIBDC> after = CapturePageArea();
    AnimateSwap(before.get(), after.get(), 1, PageArea(), this);
}

void CMediaSideBar::CloseSourcePage(int animate) { ClosePage(0, animate); }

void CMediaSideBar::CloseSettingsPage(int animate) { ClosePage(1, animate); }
