#include "brevant/pages/media/nowplaying/streaminfoview.h"

#include <algorithm>
#include <cstdint>

#include "brevant/pages/media/kit/auddata.h"
#include "brevant/ui/editwnd.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/widetext.h"

namespace {
constexpr int kCentred = 18;

// Upper ends of the bit-rate bands, in bits per second; exactly 128000 is a band of its own.
constexpr int kBandTops[] = {9999, 23999, 55999, 95999, 127999, 128000};
}  // namespace

CStreamInfoView::CStreamInfoView(CQMWindow* parent, CAudioZoneData* zone, const CQMRect& rect, int kind)
    : CQMWindow(parent, rect, kind), m_pZone(zone) {
    if (m_pZone) m_pZone->AddSink(this);
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    const int m = CTheme::CurrentMetric(kMarginMetric);
    m_pTitle = new CTextLabel(this, {m, m, m_width - 2 * m, m_height / 3 - 2 * m}, CQMString());
    m_pTitle->SetFontSize(kTitleFontSize);
    AddChild(m_pTitle);
    CQMRect rest = GetClientRect();
    rest.BreakOffBottom(kBottomSpace, 0);
    m_pQuality = AddField(rest.BreakOffBottom(m + kFieldHeight, m));
    m_pRate = AddField(rest.BreakOffBottom(m + kFieldHeight, m));
    m_pText = AddField(rest.BreakOffBottom(m + kFieldHeight, m));
}

CStreamInfoView::~CStreamInfoView() {
    if (m_pZone) m_pZone->RemoveSink(this);
}

CEditWnd* CStreamInfoView::AddField(const CQMRect& rect) {
    auto* field = new CEditWnd(this, rect, 0, 0);
    field->SetFaceColor(kFieldFace);
    field->SetTextColor(kFieldText);
    AddChild(field);
    return field;
}

void CStreamInfoView::Draw(CQMDC* dc) {
    if (m_pZone) m_pZone->RequestSourceInfo();
    CQMWindow::Draw(dc);
}

int CStreamInfoView::QualityGauge(int bitRate) {
    int q = 0;
    if (bitRate != 0) {
        q = 1;
        for (int top : kBandTops)
            if (bitRate > top) ++q;
    }
    return q * 100 / 7;
}

int CStreamInfoView::NotifyState(int, int bits) {
    if (!g_pMainWnd || !m_pZone) return 0;
    if (!(bits & CAudioZoneData::ZoneSourceInfoChanged)) return 1;
    const int repaint = IsShown() && !g_pMainWnd->IsWindowBlocked(this);
    const CQMString& title = m_pZone->GetPlayerText1();
    if (title != m_shownTitle) {
        m_pTitle->SetStyle(kStyleLineBreaks, 1);
        m_pTitle->SetTextFormat(kCentred);
        m_pTitle->SetText(title, 0, repaint);
        m_shownTitle = title;
    }
    const int arrival = m_pZone->GetPlayerNumber(2);
    CQMString kbps, hz, rate;
    kbps.Format(u"%d kbps", arrival / 1000);
    hz.Format(u"%d Hz", m_pZone->GetPlayerNumber(3));
    rate.Format(WideText(CQMString("Streaming: %s", "Media")).c_str(), WideText(kbps).c_str());
    m_pRate->SetText(rate, 0, repaint);
    m_pText->SetText(m_pZone->GetPlayerText4(), 0, 0);
    m_pText->SetValue(m_pZone->GetPlayerNumber(4), repaint, 0, 0);
    const int bitRate = m_pZone->GetPlayerNumber(1);
    if (bitRate != m_nShownBitRate) {
        m_pQuality->SetValue(QualityGauge(bitRate), repaint, 0, 0);
        CQMString quality;
        if (bitRate != 0) quality.Format(u"%d kbps %s", bitRate / 1000, WideText(hz).c_str());
        m_pQuality->SetText(quality, 0, 0);
        m_nShownBitRate = bitRate;
    }
    // In 64 bits: both rates come from outside.
    const std::int64_t gauge = m_nShownBitRate < 1 ? 0 : std::int64_t{arrival} * 50 / m_nShownBitRate;
    m_pRate->SetValue(static_cast<int>(std::clamp<std::int64_t>(gauge, 0, 100)), repaint, 0, 0);
    return 1;
}
