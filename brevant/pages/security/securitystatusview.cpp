/*
 * Shows the partition's state as large text, with the status panel below it and the mode strip at
 * the bottom, and runs the code entry that takes the panel's place. A mode command opens the
 * entry, its close command restores the container, and the code-sent command puts up "Working..."
 * and starts a timer. When the timer fires, a fresh status is requested, and the notification
 * after the reply replaces the working text. The container and the code entry are never children
 * at the same time; the one taken out is held by a unique pointer.
 */
#include "brevant/pages/security/securitystatusview.h"

#include <algorithm>

#include "brevant/frame/mainwnd.h"
#include "brevant/frame/topbar.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/pages/security/securitycodeentry.h"
#include "brevant/pages/security/securitymodestrip.h"
#include "brevant/pages/security/securitypartition.h"
#include "brevant/pages/security/securitystatuspanel.h"
#include "brevant/ui/animationset.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "platform/clock.h"

namespace {

constexpr int kMarginMetric = 40;
constexpr int kTextColour = 37;
constexpr int kTextFormat = 18;
constexpr int kTextFont = 50;

CMainWnd* MainWnd() { return dynamic_cast<CMainWnd*>(g_pMainWnd); }

}  // namespace

// The partition must not be null: it is used here and in later calls without a check. The page
// builds no view when it has none.
CSecurityStatusView::CSecurityStatusView(CQMWindow* parent, const CQMRect& rect, CSecurityPartition* partition)
    : CQMWindow(parent, rect, kKindPlain), m_pPartition(partition) {
    const int margin = CTheme::CurrentMetric(kMarginMetric);
    CQMRect rest = GetClientRect();
    CQMRect band = rest.BreakOffBottom(CTopBar::Height(), 0);
    rest.Inset(margin, margin);

    m_pContainer = new CQMWindow(this, rest, kKindPlain);
    AddChild(m_pContainer);
    CQMRect inner = m_pContainer->GetClientRect();
    const CQMRect stateRect = inner.BreakOffTop(CTopBar::Height(), kRegionGap);
    m_pContainer->AddChild(new CRRegionWnd(m_pContainer, stateRect, CRRegionWnd::kStyleTop));
    m_pContainer->AddChild(new CRRegionWnd(m_pContainer, inner, CRRegionWnd::kStyleBottom));

    // One place more than there are shown modes, as wide as the band allows: 4 modes ask for 500,
    // but a band 450 wide limits the strip to 450.
    band.CenterDownTo(std::min(band.width, (partition->GetModeCount() + 1) * kModeWidth), band.height);
    m_pModeStrip = new CSecurityModeStrip(this, band, partition);
    AddChild(m_pModeStrip);

    m_pStateText = new CTextLabel(m_pContainer, stateRect);
    m_pStateText->SetTextColor(CTheme::CurrentColour(kTextColour));
    m_pStateText->SetTextFormat(kTextFormat);
    m_pStateText->SetFontSize(kTextFont);
    m_pContainer->AddChild(m_pStateText);

    partition->AddSink(this);
    m_pPanel = new CSecurityStatusPanel(m_pContainer, inner, partition);
    m_pContainer->AddChild(m_pPanel);
    OnPartitionChanged(0);
}

// A container taken out for the code entry goes with the held pointer.
CSecurityStatusView::~CSecurityStatusView() { m_pPartition->RemoveSink(this); }

void CSecurityStatusView::OnSinkNotify(int id) {
    if (id != m_pPartition->GetPartitionID()) return;
    // The text is updated even when it can't be seen. While a code entry is open the label lives
    // on in the held container, so it is current when that returns.
    OnPartitionChanged(IsShown() && !(g_pMainWnd && g_pMainWnd->IsWindowBlocked(this)));
}

// An alarm that starts while the screen is dark or covered brings the panel back, once.
void CSecurityStatusView::OnPartitionChanged(int redraw) {
    // Any status for this partition ends the working state, whether or not it answers the timer's
    // request.
    m_bWorking = 0;
    const int alarm = (m_pPartition->GetStatus() & CSecurityPartition::kAlarm) != 0;
    if (alarm && !m_bAlarmSeen && g_pMainWnd && g_pMainWnd->IsWindowBlocked(this))
        if (CMainWnd* main = MainWnd()) main->WakeUp();
    // Stored on every call, so an alarm already noted on a visible screen does not wake it later,
    // while one that has ended and starts again can.
    m_bAlarmSeen = alarm;
    UpdateText(redraw);
}

// The first match wins, so the order ranks the states. 0x81, armed with exit delay, passes over
// "Armed" and gives "Arming..."; 0x41 gives "Entry Delay"; 0x30 gives "Fire Alarm" although the
// alarm bit is set too.
CQMString CSecurityStatusView::StateText(int status) {
    if (status & CSecurityPartition::kOffline) return CQMString("Panel Offline", "Security");
    if (status & CSecurityPartition::kFireAlarm) return CQMString("Fire Alarm", "Security");
    if (status & CSecurityPartition::kAlarm) return CQMString("Alarm Active", "Security");
    if ((status & CSecurityPartition::kArmed) &&
        !(status & (CSecurityPartition::kExitDelay | CSecurityPartition::kEntryDelay)))
        return CQMString("Armed", "Security");
    if (status & CSecurityPartition::kExitDelay) return CQMString("Arming...", "Security");
    if (status & CSecurityPartition::kEntryDelay) return CQMString("Entry Delay", "Security");
    if (status & (CSecurityPartition::kReady | CSecurityPartition::kReadyOther))
        return CQMString("Ready to Arm", "Security");
    return CQMString("Not Ready", "Security");
}

void CSecurityStatusView::UpdateText(int redraw) {
    if (m_bWorking) {
        m_pStateText->SetText(CQMString("Working...", nullptr), 0, 1);
        return;
    }
    m_pStateText->SetText(StateText(m_pPartition->GetStatus()), 0, redraw);
}

int CSecurityStatusView::OnCommand(int id, int) {
    if (id >= CSecurityModeStrip::kFirstModeCommand && id <= CSecurityModeStrip::kLastModeCommand) {
        // The offset from the first command is the mode's index, so the first command gives 0, the
        // disarm position.
        OpenCodeEntry(id - CSecurityModeStrip::kFirstModeCommand);
        return 1;
    }
    if (id == CSecurityCodeEntry::kCloseCommand) {
        CloseCodeEntry();
        return 1;
    }
    if (id == kCodeSentCommand) {
        m_bWorking = 1;
        UpdateText(1);
        // The window's timer counts from its last tick, which may lie long past.
        m_dwTimerTick = platform::TickCount();
        SetTimer(kStatusDelayMs);
        return 1;
    }
    return 0;
}

void CSecurityStatusView::OnTimer() {
    // Stopped first, so that one sent code leads to one delayed request and not to a repeating
    // one.
    KillTimer();
    m_pPartition->RequestStatus();
}

int CSecurityStatusView::OnIdle(int busy) {
    m_pClosedEntry.reset();
    return CQMWindow::OnIdle(busy);
}

// Handles two cases: a first opening, which takes out the container, and a change of mode with an
// entry already open, which replaces that entry and leaves the container held. In both, the old
// picture is taken before the window is removed.
void CSecurityStatusView::OpenCodeEntry(int modeIndex) {
    CMainWnd* main = MainWnd();
    const CQMRect screen = m_pContainer->GetScreenRect();
    std::unique_ptr<CDIBDC> oldImage;
    if (m_pCodeEntry) {
        if (main) oldImage = main->CaptureWindowRect(m_pCodeEntry, screen);
        RemoveChild(m_pCodeEntry);
        // The old entry is parked rather than deleted, since the command may come while it is
        // still running; OnIdle frees it.
        m_pClosedEntry.reset(m_pCodeEntry);
        m_pCodeEntry = nullptr;
    } else {
        if (main) oldImage = main->CaptureWindow(m_pContainer);
        m_pContainer->Show(0, 0);
        RemoveChild(m_pContainer);
        m_pHeldContainer.reset(m_pContainer);
    }
    // The container stays alive in the held pointer, so its place can still be read after it has
    // left the view.
    const CQMRect rect{m_pContainer->GetLeft(), m_pContainer->GetTop(), m_pContainer->GetWidth(),
                       m_pContainer->GetHeight()};
    m_pCodeEntry = new CSecurityCodeEntry(this, rect, m_pPartition, modeIndex);
    AddChild(m_pCodeEntry);
    std::unique_ptr<CDIBDC> newImage = m_pCodeEntry->RenderToImage(0);
    SlideTransition(oldImage.get(), newImage.get(), 1);
}

void CSecurityStatusView::CloseCodeEntry() {
    if (!m_pCodeEntry) return;
    CMainWnd* main = MainWnd();
    // Pictures are made only when the slide would be seen; otherwise the container simply returns.
    const bool animate = IsOnScreen() && main;
    std::unique_ptr<CDIBDC> oldImage = animate ? main->CaptureWindow(m_pCodeEntry) : nullptr;
    RemoveChild(m_pCodeEntry);
    m_pClosedEntry.reset(m_pCodeEntry);
    // Must be null before the slide, because SlideTransition takes its place from the container
    // only when there is no entry.
    m_pCodeEntry = nullptr;
    // Ownership passes from the held pointer back to the view's child list.
    AddChild(m_pHeldContainer.release());
    m_pContainer->Show(IsShown(), 0);
    if (animate) {
        std::unique_ptr<CDIBDC> newImage = m_pContainer->RenderToImage(0);
        SlideTransition(oldImage.get(), newImage.get(), 0);
    }
    m_pModeStrip->Reset();
}

void CSecurityStatusView::SlideTransition(CDIBDC* oldImage, CDIBDC* newImage, int opening) {
    if (!oldImage || !newImage) {
        Invalidate();
        return;
    }
    const CQMRect area = GetScreenRect();
    // Both callers have already swapped the windows, so this is the place of the new one.
    const CQMRect place = m_pCodeEntry ? m_pCodeEntry->GetScreenRect() : m_pContainer->GetScreenRect();
    std::unique_ptr<CDIBDC> stripImage = m_pModeStrip->RenderToImage(0);
    CAnimationSet set(area, nullptr, nullptr, area, 0);
    const CQMRect strip = m_pModeStrip->GetScreenRect();
    // The strip's picture moves from its place to the same place, which keeps it in view while the
    // rest of the area is animated.
    if (stripImage) set.AddMove(stripImage.get(), strip, strip, 2, 0, 0, 100, 100);
    const int h = place.height;
    CQMRect oldTo = place;
    // With the place at y 100 and a height of 400, opening sends the old image to -100 and starts
    // the new one at 500. Closing sends the old one to 300 and starts the new one at -300.
    oldTo.y += opening ? -h / 2 : h / 2;
    set.AddMove(oldImage, place, oldTo, 0, 0, 0, 100, 0);
    CQMRect newFrom = place;
    newFrom.y += opening ? h : -h;
    set.AddMove(newImage, newFrom, place, 1, 0, 0, 0, 100);
    set.Run();
    Invalidate();
}
