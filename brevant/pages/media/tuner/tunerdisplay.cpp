/*
 * Turns tuning commands into zone commands and shows the frequency that comes back. SendCommand
 * sorts each command to the keypad entry, the hold timer or the zone; nearly every label change
 * then goes through RedrawFrequency or SetStatusText. The zone answers through NotifyState, which
 * either writes the new value to m_nDisplayed or starts a ramp that OnIdle steps. Three things
 * suppress that ramp: m_bSkipAnimation, m_bHold and a recent tune press.
 */
#include "brevant/pages/media/tuner/tunerdisplay.h"

#include <algorithm>

#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/tuner/tunerkind.h"
#include "brevant/ui/textlabel.h"
#include "common/localstring.h"
#include "common/tickdifference.h"
#include "platform/clock.h"

namespace {

constexpr int kTunerStateBit = CAudioZoneData::ZoneSourceInfoChanged;

}  // namespace

// The last press is back-dated by the quiet time, so the first reports are not held back as if a
// tune button had just been pressed.
CTunerDisplay::CTunerDisplay(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone)
    : CTunerView(parent, rect, zone),
      m_bHD((Word() & tuner::kHD) != 0),
      m_dwLastTunePress(platform::TickCount() - kTunePressQuietMs) {
    CQMRect rest = GetClientRect();
    if (HasInfoLines(Word())) {
        const int strip = rest.height * 58 / 200;
        CQMRect lower = rest.BreakOffBottom(strip, 0);
        CQMRect upper = rest.BreakOffBottom(strip, 0);
        lower.x += 30;
        lower.width -= 40;
        upper.Inset(30, 0);
        m_pInfo2 = AddLabel(lower, kFormatLeft);
        m_pInfo1 = AddLabel(upper, kFormatLeft);
        if (Word() & tuner::kInfoLines) m_pInfo2->SetFontSize(m_pInfo2->GetFontSize() * 85 / 100);
    }
    rest.CenterDownTo(rest.width, kMaxFrequencyHeight);
    m_pFrequency = AddLabel(rest, kFormatCentred);
    // The labels must exist by now, because RedrawFrequency uses m_pFrequency without a check.
    // m_bCreated is still 0, so DrawsNow keeps this first fill from painting.
    NotifyState(m_pZone ? m_pZone->GetZoneID() : 0, kAllBits);
    m_bCreated = 1;
}

CTunerDisplay::~CTunerDisplay() = default;

int CTunerDisplay::Band() const { return m_pZone ? m_pZone->GetTunerBand() : 0; }
int CTunerDisplay::Word() const { return m_pZone ? m_pZone->GetSourceWord() : 0; }

bool CTunerDisplay::DrawsNow() { return m_bCreated && IsOnScreen(); }

void CTunerDisplay::RedrawFrequency() {
    m_pFrequency->SetText(m_entry.FrequencyText(m_nDisplayed, Band(), Word(), m_strStation), 0, DrawsNow());
}

// The text stays only until the next RedrawFrequency, which overwrites the same label.
void CTunerDisplay::SetStatusText(const CQMString& text) { m_pFrequency->SetText(text, 0, DrawsNow()); }

void CTunerDisplay::ClearInfoLines() {
    for (CTextLabel* line : {m_pInfo1, m_pInfo2})
        if (line) line->SetText(CQMString(u""), 0, DrawsNow());
}

void CTunerDisplay::StartTimer(int ms) {
    m_dwTimerTick = platform::TickCount();
    SetTimer(ms);
}

// Tune press and release leave m_bHold standing, so the report that answers a short press is shown
// without a ramp. Other commands clear it, except a refused sub-channel step. A handled command
// also empties the information lines, which the next tuner state fills again.
CQMWindow* CTunerDisplay::SendCommand(int id) {
    bool handled = true;
    bool endsHold = true;
    if (id >= CTunerFrequencyEntry::kDigitCommand && id <= kKeypadEnterCommand) {
        if (id != kKeypadCancelCommand) KeypadKey(id);
    } else if (id >= kBandOffCommand && id <= kBandFMCommand) {
        // Command and band numbers run in the same order: 1002 gives 3101 + 1002 - 1000 = 3103,
        // the FM band.
        if (m_pZone) m_pZone->SendZoneCommand(kZoneBand, tuner::kBandOff + id - kBandOffCommand, 0);
    } else if (id == kSeekUpCommand || id == kSeekDownCommand) {
        SetStatusText(LoadLocalString(id == kSeekUpCommand ? "Seek Up" : "Seek Down", "Media", 0));
        if (m_pZone) m_pZone->SendZoneCommand(id == kSeekUpCommand ? kZoneSeekUp : kZoneSeekDown, 0, 0);
    } else if (id == kTuneUpPress || id == kTuneDownPress) {
        StartHold(id);
        endsHold = false;
    } else if (id == kTuneRelease) {
        EndHold();
        endsHold = false;
    } else if (id == kSubChannelUp || id == kSubChannelDown) {
        handled = endsHold = StepSubChannel(id);
    } else {
        handled = false;
    }
    if (endsHold) m_bHold = 0;
    if (handled) ClearInfoLines();
    return this;
}

void CTunerDisplay::KeypadKey(int command) {
    const int result = m_entry.OnKeypadKey(command, Band(), Word());
    if (result == CTunerFrequencyEntry::kIgnored) return;
    // A positive result is a complete frequency. The entry is no longer active then, so the redraw
    // below shows the old m_nDisplayed until the zone reports the new one, which m_bSkipAnimation
    // makes appear at once.
    if (result > 0) {
        m_bSkipAnimation = 1;
        m_nStep = 0;
        if (m_pZone) m_pZone->SendZoneCommand(kZoneTune, result, 0);
    }
    RedrawFrequency();
}

bool CTunerDisplay::StepSubChannel(int command) {
    if (Band() != tuner::kBandFM || !m_bHD) return false;
    const bool up = command == kSubChannelUp;
    m_nDisplayed = up ? CTunerFrequencyEntry::NextSubChannel(m_nDisplayed)
                      : CTunerFrequencyEntry::PrevSubChannel(m_nDisplayed);
    RedrawFrequency();
    // The last argument is the sub-channel digit: 98120 gives 9812 % 10 = 2.
    if (m_pZone) m_pZone->SendZoneCommand(up ? kZoneSeekUp : kZoneSeekDown, 1, (m_nDisplayed / 10) % 10);
    return true;
}

// -- hold-tuning -----------------------------------------------------------------------------

void CTunerDisplay::StartHold(int command) {
    // A press ends a running ramp, or the two would fight over the shown frequency.
    m_pRamp.reset();
    m_bHold = 1;
    m_nStep = CTunerFrequencyEntry::FrequencyStep(Band(), Word());
    // In HD this drops the sub-channel digits, so that stepping runs over whole channels: 98130
    // becomes 98100.
    m_nDisplayed = CTunerFrequencyEntry::RoundFrequency(Band(), Word(), m_nDisplayed);
    m_nRepeatPhase = 0;
    if (command == kTuneDownPress) m_nStep = -m_nStep;
    m_dwLastTunePress = platform::TickCount();
    StartTimer(kFirstStepMs);
}

// Moves one step per tick. The first tick comes after 200 ms, the second 300 ms later and the
// following ones at 100 ms. m_nRepeatPhase goes from 0 to 1 to 4 and stays there, so the interval
// is not set again.
void CTunerDisplay::OnTimer() {
    const int low = CTunerFrequencyEntry::MinFrequency(Band(), Word());
    const int high = CTunerFrequencyEntry::MaxFrequency(Band(), Word());
    m_nDisplayed += m_nStep;
    // Stepping past an end wraps to the other end: HD 107900 + 200 is over the top and becomes
    // 87700.
    if (m_nDisplayed > high) m_nDisplayed = low;
    if (m_nDisplayed < low) m_nDisplayed = high;
    RedrawFrequency();
    if (m_nRepeatPhase == 0) {
        SetTimer(kSecondStepMs);
        m_nRepeatPhase = 1;
    } else if (m_nRepeatPhase < 4) {
        // Once the press repeats it no longer counts as a short one, so later reports may ramp
        // again after the quiet time.
        m_bHold = 0;
        SetTimer(kRepeatStepMs);
        m_nRepeatPhase = 4;
    }
}

// The zone hears of a hold only here, when it ends. A release before the first tick sends the
// frequency unmoved, with the signed step beside it.
void CTunerDisplay::EndHold() {
    KillTimer();
    if (m_pZone) m_pZone->SendZoneCommand(kZoneTune, m_nDisplayed, m_nStep);
}

// -- tuner state -----------------------------------------------------------------------------

int CTunerDisplay::NotifyState(int, int bits) {
    if (!(bits & kTunerStateBit) || !m_pZone) return 1;
    int f = m_pZone->GetTunerFrequency();
    // 0 means no frequency and must not be clamped, or it would turn into the lowest station of
    // the band.
    if (f == 0)
        m_nDisplayed = 0;
    else
        f = std::clamp(f, CTunerFrequencyEntry::MinFrequency(Band(), Word()),
                       CTunerFrequencyEntry::MaxFrequency(Band(), Word()));
    CQMString station(u"");
    if (m_pInfo1 && m_pInfo2) {
        m_pInfo1->SetText(m_pZone->GetInfoText(1), 0, DrawsNow());
        m_pInfo2->SetText(m_pZone->GetInfoText(2), 0, DrawsNow());
        station = m_pZone->GetInfoText(3);
    }
    // A new report replaces a running ramp; the next one starts from the value shown at this
    // moment.
    m_pRamp.reset();
    const bool animate =
        !m_bSkipAnimation && TicksSince(m_dwLastTunePress) >= kTunePressQuietMs && IsOnShownPage();
    if (f > 0) {
        if (animate)
            m_pRamp = std::make_unique<CNavLinear>(m_nDisplayed, f, kRampMs);
        else
            m_nDisplayed = f;
    }
    // Stored before the redraw below, since the frequency text includes it.
    m_strStation = station;
    if (m_bHold) {
        m_pRamp.reset();
        m_nDisplayed = f;
    }
    if (!m_pRamp && f > 0) RedrawFrequency();
    // The flag serves one report only; the next may ramp again.
    m_bSkipAnimation = 0;
    return 1;
}

int CTunerDisplay::OnIdle(int busy) {
    busy = CTunerView::OnIdle(busy);
    // -1 from the base class is passed on untouched. Off screen the ramp is kept but not stepped.
    if (busy == -1 || !m_pRamp || !IsOnScreen()) return busy;
    int value = m_nDisplayed;
    if (m_pRamp->Step(&value)) {
        m_nDisplayed = value;
        RedrawFrequency();
    }
    // Dropped only after the last value was taken over, so the display ends on the ramp's final
    // step.
    if (m_pRamp->IsDone()) m_pRamp.reset();
    return 1;
}
