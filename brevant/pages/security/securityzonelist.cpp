#include "brevant/pages/security/securityzonelist.h"

#include <algorithm>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/pages/security/securitypartition.h"
#include "brevant/ui/qmbutton.h"
#include "brevant/ui/theme.h"
#include "common/localstring.h"
#include "common/qmmsg.h"
#include "common/serversend.h"

namespace {

constexpr int kLabelFont = 41;
constexpr int kLabelColour = 1;
constexpr int kPressColour = 15;
constexpr int kIndicatorPadding = 8;
constexpr int kEdge = 2;
constexpr int kNameInset = 4;
constexpr int kTextCentred = 18;  // across and down; the list's own kCentred is a style bit
constexpr int kNameFormat = 17;
constexpr int kOffPercent = 50;
constexpr std::uint8_t kOnFillAlpha = 0xAF;
constexpr std::uint8_t kOnEdgeAlpha = 255;
constexpr std::uint8_t kOffFillAlpha = 0x96;
constexpr std::uint8_t kOffEdgeAlpha = 200;
// 0x00BBGGRR: blue, red and green.
constexpr COLORREF kBypassColour = 0xFF0000;
constexpr COLORREF kFaultColour = 0x0000FF;
constexpr COLORREF kOKColour = 0x00FF00;

CQMString UpperLabel(const char* key, const char* section) { return LoadLocalString(key, section, 1); }

}  // namespace

CSecurityZoneList::CSecurityZoneList(CQMWindow* parent, const CQMRect& rect, CSecurityPartition* partition,
                                     int rowHeight)
    : CTextListWnd(parent, rect, kListCommand), m_pPartition(partition) {
    SetTextHeight(rowHeight);
    SetRowHeight(rowHeight);
    const CQMString labels[] = {UpperLabel("Fault", "Security"), UpperLabel("Bypass", "Security"),
                                UpperLabel("OK", nullptr)};
    const COLORREF colours[] = {kFaultColour, kBypassColour, kOKColour};
    int widest = 0;
    if (g_pFontServer)
        for (const CQMString& label : labels)
            widest = std::max(widest, g_pFontServer->GetTextExtent(CTheme::CurrentMetric(kLabelFont), label).width);
    m_nIndicatorWidth = widest + kIndicatorPadding;
    for (int i = 0; i < 3; ++i)
        for (int on = 0; on < 2; ++on) m_images[i][on] = RenderIndicator(labels[i], colours[i], on);
}

CSecurityZoneList::~CSecurityZoneList() = default;

// The colour with an edge band of a stronger alpha, the label centred on it.
std::unique_ptr<CAlphaDIBDC> CSecurityZoneList::RenderIndicator(const CQMString& text, COLORREF colour, int on) const {
    const int w = std::max(m_nIndicatorWidth, 1);
    const int h = std::max(GetItemHeightPlain(), 1);
    auto image = std::make_unique<CAlphaDIBDC>(w, h, 0, 0, 0);
    image->SetFlags(image->GetFlags() | CAlphaDIBDC::kNeverPremultiply);
    const COLORREF fill = on ? colour : ScaleColorPercent(kOffPercent, colour);
    const std::uint8_t fillAlpha = on ? kOnFillAlpha : kOffFillAlpha;
    const std::uint8_t edgeAlpha = on ? kOnEdgeAlpha : kOffEdgeAlpha;
    image->FillRect(fill, 0, 0, w, h);
    image->FillAlpha(fillAlpha);
    image->FillAlphaRect({0, 0, w, kEdge}, edgeAlpha);
    image->FillAlphaRect({0, h - kEdge, w, kEdge}, edgeAlpha);
    image->FillAlphaRect({0, 0, kEdge, h}, edgeAlpha);
    image->FillAlphaRect({w - kEdge, 0, kEdge, h}, edgeAlpha);
    // The label at the edge's opacity over the fill, its pixels as opaque as the edge.
    COLORREF label = CTheme::CurrentColour(kLabelColour);
    if (!on) label = ScaleColorPercent(kOffPercent, label);
    image->SelectFont(CTheme::CurrentMetric(kLabelFont));
    image->SetColor(BlendColorPercent(fill, label, edgeAlpha * 100 / 255));
    image->DrawText(text, {0, 0, w, h}, kTextCentred);
    const std::uint16_t plain = ToRGB565(fill);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (*image->GetPixelAddress(x, y) != plain) *image->GetAlphaAddress(x, y) = edgeAlpha;
    return image;
}

void CSecurityZoneList::AddZone(const CSecurityZone* zone) {
    AddTextItem(zone->name, const_cast<CSecurityZone*>(zone));
}

const CSecurityZone* CSecurityZoneList::GetZone(int index) const {
    return static_cast<const CSecurityZone*>(GetItemData(index));
}

int CSecurityZoneList::IndicatorLeft(Indicator which) const {
    int left = 0;
    int right = 0;
    MarginsFor(&left, &right, false);
    const int edge = m_width - right;
    switch (which) {
        case kOK: return edge - m_nIndicatorWidth;
        case kFault: return edge - 2 * m_nIndicatorWidth;
        case kBypass: return edge - 3 * m_nIndicatorWidth;
    }
    return edge;
}

void CSecurityZoneList::DrawItem(CQMDC* dc, CListItem* item, int top, int bottom) {
    int left = 0;
    int right = 0;
    MarginsFor(&left, &right, false);
    const int w = m_width - left - right;
    const int h = bottom - top + 1;
    if (IsSelected(item))
        if (CDIBDC* backdrop = GetItemBackdrop(w, bottom - top, m_nHighlightRadius))
            dc->BltFrom(left, top, backdrop, 0, 0, w, bottom - top, 0);
    const auto* zone = static_cast<const CSecurityZone*>(item->data);
    const int state = zone ? zone->state : 0;
    const int rows = std::min(h, GetItemHeightPlain());
    auto draw = [&](Indicator which, bool on) {
        if (CAlphaDIBDC* image = GetIndicator(which, on)) image->DrawInto(dc, IndicatorLeft(which), top, 0, 0, m_nIndicatorWidth, rows, 16);
    };
    draw(kOK, !(state & (CSecurityPartition::kZoneFaulted | CSecurityPartition::kZoneNotOK)));
    draw(kFault, (state & CSecurityPartition::kZoneFaulted) != 0);
    draw(kBypass, (state & CSecurityPartition::kZoneBypassed) != 0);
    if (item->state)
        FillAlpha(dc, {IndicatorLeft(kBypass), top, m_nIndicatorWidth, rows}, 0, CTheme::CurrentColour(kPressColour),
                  item->state);
    SelectRowFont(dc);
    const int textLeft = left + kNameInset;
    dc->DrawText(static_cast<CListTextItem*>(item)->GetText(),
                 {textLeft, top, std::max(0, IndicatorLeft(kBypass) - textLeft), h}, kNameFormat);
}

int CSecurityZoneList::InBypassColumn(int x) const {
    const int left = IndicatorLeft(kBypass);
    return x >= left && x < left + m_nIndicatorWidth;
}

int CSecurityZoneList::RowAt(int x, int y) {
    CListItem* item = ItemAtPoint(x, y);
    return item ? item->index : -1;
}

int CSecurityZoneList::OnPenDown(int x, int y, int keyState) {
    SetPressedRow(InBypassColumn(x) ? RowAt(x, y) : -1);
    return CTextListWnd::OnPenDown(x, y, keyState);
}

// The bypass of a zone of an armed partition would disarm that zone without any code: while
// armed the indicator does nothing.
int CSecurityZoneList::OnPenUp(int x, int y, int keyState) {
    const int pressed = m_nPressedRow;
    if (pressed >= 0 && InBypassColumn(x) && RowAt(x, y) == pressed && m_pPartition && !m_pPartition->IsArmed()) {
        if (const CSecurityZone* zone = GetZone(pressed)) {
            CQMMSG command(0, (zone->state & CSecurityPartition::kZoneBypassed) ? kMsgRestore : kMsgBypass);
            command.PutInt(m_pPartition->GetPartitionID());
            command.PutInt(zone->zoneId);
            SendToServer(command);
            CQMButton::PlayClickSound();
        }
    }
    SetPressedRow(-1);
    return CTextListWnd::OnPenUp(x, y, keyState);
}

void CSecurityZoneList::SetPressedRow(int row) {
    if (row == m_nPressedRow) return;
    if (CListItem* old = GetItemAt(m_nPressedRow)) AnimateItemState(old, 0, kPressFadeMs);
    m_nPressedRow = row;
    if (CListItem* now = GetItemAt(row)) {
        now->state = kPressFrom;
        AnimateItemState(now, kPressTo, kPressFadeMs);
    }
}
