#include "brevant/pages/media/zone/zoneitemwnd.h"

#include <algorithm>

#include "brevant/frame/tabview.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/zone/mediasourcepage.h"
#include "brevant/ui/bargauge.h"
#include "brevant/ui/buttonstrip.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/localstring.h"

namespace {

constexpr int kNameWidth = 150;
constexpr int kGaugeArea = 120;
constexpr int kButtonWidth = 60;
constexpr int kGaugeRows = 12;
constexpr int kGaugeWidth = 150;
constexpr int kGaugeHeight = 6;
constexpr std::uint32_t kSharedFace = CQM3DButton::kSharedFace;
constexpr std::uint32_t kSelectionStyle = CQMPushButton::kTapNeverSelects | CQMPushButton::kTapNeverDeselects;
constexpr int kMinPageMargin = 8;

CQMString Upper(CQMString text) {
    text.MakeUpper();
    return text;
}

CQMString SelectSourceText() { return LoadLocalString("Select Source", "Media", 0); }

}  // namespace

CZoneItemWnd::CZoneItemWnd(CQMWindow* parent, const CQMRect& rect, CTabItem* item, CTabView* view,
                           CAudioZoneData* zone)
    : CItemWnd(parent, rect, item, view), m_pZone(zone) {
    m_pZone->AddSink(this);
    LayOut();
    Update(m_pZone->GetZoneID(), CAudioZoneData::ZoneSourceChanged | CAudioZoneData::ZoneVolumeChanged, 0);
}

CZoneItemWnd::~CZoneItemWnd() { m_pZone->RemoveSink(this); }

bool CZoneItemWnd::HasVolumeControl() const { return (m_pZone->GetZoneFlags() & kVolumeControl) != 0; }

void CZoneItemWnd::LayOut() {
    CQMRect area = GetClientRect();
    area.Inset(CTheme::CurrentMetric(39), 0);
    auto* strip = new CButtonStrip(this, area, 2, 0);
    AddChild(strip);
    CQMWindow* row = strip;  // the strip's own AddPushButton lays out by index
    CQMRect r = strip->GetClientRect();
    const int fontSize = CTheme::CurrentMetric(8);

    CQM3DButton* name = row->CreateTextButton(r.BreakOffLeft(kNameWidth, 0), kCmdName, Upper(m_pZone->GetName()));
    name->SetStyle(kSharedFace, 1);
    name->SetFontSize(fontSize);

    const CQMRect gaugeArea = r.CreateSplitRight(kGaugeArea);
    r.BreakOffRight(1, 0);
    m_pVolumeUp = row->AddIconButton(r.BreakOffRight(kButtonWidth, 0), kNoCommand,
                                       CQMString("MAIN\\96PT\\SIDEBAR\\VOL_UP"), 1);
    m_pVolumeUp->SetCommands(kCmdVolumeUp, kCmdVolumeUpReleased);
    m_pVolumeDown = row->AddIconButton(r.BreakOffRight(kButtonWidth, 0), kNoCommand,
                                         CQMString("MAIN\\96PT\\SIDEBAR\\VOL_DN"), 1);
    m_pVolumeDown->SetCommands(kCmdVolumeDown, kCmdVolumeDownReleased);
    r.BreakOffRight(1, 0);
    m_pMuteButton = row->AddPushButton(r.BreakOffRight(kButtonWidth, 0), CQMString(""), kCmdMute);
    m_pMuteButton->SetIcon(CQMString("MAIN\\96PT\\SIDEBAR\\VOL_MUTE"), 1);
    r.BreakOffRight(1, 0);
    m_pOffButton = row->AddPushButton(r.BreakOffRight(kButtonWidth, 0), Upper(LoadLocalString("Off", "Media", 0)), kCmdOff);
    m_pOffButton->SetFontSize(fontSize);
    r.BreakOffRight(1, 0);
    for (CQM3DButton* button : {static_cast<CQM3DButton*>(m_pMuteButton), static_cast<CQM3DButton*>(m_pOffButton),
                                m_pVolumeUp, m_pVolumeDown})
        button->SetStyle(kSharedFace, 1);
    m_pMuteButton->SetSelectionMode(kSelectionStyle);
    m_pOffButton->SetSelectionMode(kSelectionStyle);

    if (HasVolumeControl()) {
        CQMRect gauge{gaugeArea.x, gaugeArea.y, gaugeArea.width, kGaugeRows};
        gauge.CenterDownTo(kGaugeWidth, kGaugeHeight);
        gauge.Inset(CTheme::CurrentMetric(3) + 1, 0);
        m_pGauge = new CBarGauge(strip, gauge, kGaugeCells, 0, 0, 0, 0, 0);
        strip->AddChild(m_pGauge);
        m_pGauge->SetColors(BlendColorPercent(CTheme::CurrentColour(2), CTheme::CurrentColour(0), 65),
                            CTheme::CurrentColour(2));
        const COLORREF cells = CTheme::CurrentColour(15);
        m_pGauge->SetSegmentColors(cells, cells, cells, cells, 0);
    }

    r.BreakOffLeft(1, 0);
    m_pSourceButton = row->AddPushButton(r, CQMString(""), kCmdSource);
    m_pSourceButton->SetStyle(kSharedFace, 1);
    m_pSourceButton->SetFontSize(fontSize);
    m_pSourceButton->SetSelectionMode(kSelectionStyle);
}

void CZoneItemWnd::Update(int, int bits, int animate) {
    const bool playing = m_pZone->GetCurrentSource() != nullptr;
    if (bits & CAudioZoneData::ZoneVolumeChanged) {
        const bool muted = m_pZone->GetMute() != 0;
        if (m_pGauge) m_pGauge->SetLevel(muted || !playing ? 0 : m_pZone->GetVolumeLevel() * kGaugeCells / 100);
        m_pMuteButton->SetSelected(muted ? 1 : 0, 0, animate);
    }
    if (bits & CAudioZoneData::ZoneSourceChanged) {
        const CAudioSourceEntry* source = m_pZone->GetCurrentSource();
        m_pSourceButton->SetText(source ? source->name : SelectSourceText(), 0, 1);
        const int volume = playing && HasVolumeControl() ? 1 : 0;
        for (CQMWindow* button : {static_cast<CQMWindow*>(m_pVolumeDown), static_cast<CQMWindow*>(m_pVolumeUp),
                                  static_cast<CQMWindow*>(m_pMuteButton)})
            button->Enable(volume, 1);
        m_pSourceButton->SetSelected(playing ? 1 : 0, 0, animate);
        m_pOffButton->SetSelected(playing ? 0 : 1, 0, animate);
    }
}

int CZoneItemWnd::NotifyState(int zoneId, int bits) {
    Update(zoneId, bits, IsOnScreen());
    return 1;
}

int CZoneItemWnd::OnIdle(int busy) {
    m_pZone->RepeatRamp();
    return CItemWnd::OnIdle(busy);
}

CQMWindow* CZoneItemWnd::SendCommand(int id) {
    switch (id) {
        case kCmdVolumeUp: m_pZone->StartRamp(0, kRampArgument); break;
        case kCmdVolumeDown: m_pZone->StartRamp(1, kRampArgument); break;
        case kCmdVolumeUpReleased:
        case kCmdVolumeDownReleased: m_pZone->StopRamp(); break;
        case kCmdMute: m_pZone->SendZoneCommand(kZoneMuteToggle, 0, 0); break;
        case kCmdOff:
            m_pZone->SelectSource(nullptr);
            Update(m_pZone->GetZoneID(), CAudioZoneData::ZoneSourceChanged, 1);
            break;
        case kCmdSource: OpenSourcePage(); break;
        case kCmdName:
            if (!m_pZone->GetCurrentSource()) {
                OpenSourcePage();
            } else if (CTabView* view = GetView()) {
                if (g_pMainWnd) g_pMainWnd->InvalidateWindow(this);
                view->OnItemWindowPressed(this);
            }
            break;
        default:
            if (id < kCmdFirstSource || id > kCmdLastSource) return CItemWnd::SendCommand(id);
            if (CAudioSourceEntry* source = m_pZone->GetSource(id - kCmdFirstSource)) {
                if (source == m_pZone->GetCurrentSource())
                    m_pZone->SetSource(source);
                else
                    m_pZone->SelectSource(source);
            }
            break;
    }
    return this;
}

void CZoneItemWnd::OpenSourcePage() {
    CTabView* view = GetView();
    if (!view) return;
    CQMRect rect = view->GetClientRect();
    const int margin = std::max(CTheme::CurrentMetric(40), kMinPageMargin);
    rect.Inset(margin, margin);
    auto* page = new CMediaSourcePage(view, rect, m_pZone, nullptr, this);
    page->SetOwner(view);
    view->OpenItemPage(page, GetScreenRect());
}
