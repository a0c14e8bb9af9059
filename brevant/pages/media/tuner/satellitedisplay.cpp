/*
 * Shows one zone's satellite tuner state in four labels and counts the channel number towards each
 * new value. NotifyState takes the texts and the target from the zone and starts a ramp; OnIdle
 * then steps that ramp and writes the numbers on the way, while m_nShown already holds the target.
 * Off the shown page the number is written at once.
 */
#include "brevant/pages/media/tuner/satellitedisplay.h"

#include "brevant/pages/media/kit/auddata.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"

namespace {

constexpr int kTunerStateBit = CAudioZoneData::ZoneSourceInfoChanged;
constexpr int kSideInsetMetric = 39;

CQMString NumberText(int n) {
    CQMString text;
    text.Format(u"%d", n);
    return text;
}

}  // namespace

CSatelliteDisplay::CSatelliteDisplay(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone)
    : CTunerView(parent, rect, zone) {
    const int t = m_height / 3;
    CQMRect r = GetClientRect();
    r.Inset(CTheme::CurrentMetric(kSideInsetMetric), 0);
    m_pStation = AddLabel({r.x, r.y + r.height - t, m_width / 2, t}, kFormatLeft);
    CQMRect channel = r.BreakOffLeft(kChannelWidth, 0);
    channel.height -= t;
    m_pChannel = AddLabel(channel, kFormatLeft);
    r.BreakOffLeft(kInfoIndent, 0);
    const CQMRect lines{r.x, r.y + r.height / 2 - t, r.width, 2 * t};
    m_pInfo1 = AddLabel(lines.CreateYSection(0, 2, 0), kFormatLeft);
    m_pInfo2 = AddLabel(lines.CreateYSection(1, 2, 0), kFormatLeft);
    // Fills the labels while m_bCreated is still 0, so DrawsNow answers 0 and the texts are set
    // without a redraw.
    NotifyState(0, kAllBits);
    m_bCreated = 1;
}

int CSatelliteDisplay::DrawsNow() { return m_bCreated && !(g_pMainWnd && g_pMainWnd->IsWindowBlocked(this)); }

void CSatelliteDisplay::ShowNumber(int n, int redraw) {
    const CQMString text = NumberText(n);
    if (m_pChannel->GetText() != text) m_pChannel->SetText(text, 0, redraw);
}

int CSatelliteDisplay::NotifyState(int, int bits) {
    if (!(bits & kTunerStateBit) || !m_pZone) return 1;
    const int visible = DrawsNow();
    const int n = m_pZone->GetTunerFrequency();
    if (n != m_nShown) {
        if (IsOnShownPage()) {
            // Starts from the last target, -1 at first: a first channel 42 counts from -1 to 42 in
            // 250 ms.
            m_pRamp = std::make_unique<CNavLinear>(m_nShown, n, kRampMs);
        } else {
            ShowNumber(n, visible);
        }
    }
    m_nShown = n;
    m_pStation->SetText(m_pZone->GetInfoText(3), 0, visible);
    m_pInfo1->SetText(m_pZone->GetInfoText(1), 0, visible);
    m_pInfo2->SetText(m_pZone->GetInfoText(2), 0, visible);
    return 1;
}

int CSatelliteDisplay::OnIdle(int busy) {
    busy = CTunerView::OnIdle(busy);
    // A busy value of -1 from the base is passed on untouched and the ramp waits.
    if (busy == -1 || !m_pRamp || !IsOnScreen()) return busy;
    int value = 0;
    if (m_pRamp->Step(&value)) ShowNumber(value, DrawsNow());
    if (m_pRamp->IsDone()) m_pRamp.reset();
    return 1;
}

void CSatelliteDisplay::SetStatusText(const CQMString& text) {
    const int now = IsOnScreen();
    m_pInfo1->SetText(text, 0, now);
    for (CTextLabel* label : {m_pInfo2, m_pChannel, m_pStation}) label->SetText(CQMString(u""), 0, now);
    // The next count starts from 0, as the label is now empty.
    m_nShown = 0;
}
