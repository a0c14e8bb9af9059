/*
 * Lays out a page header of icon, title, divider and optional close button, and works out the
 * content area under it. The constructor and GetContentRect both start from BandHeight, so a
 * change to it moves the header and the content together.
 */
#include "brevant/pages/media/zone/mediapageheader.h"

#include "brevant/graphics/fontserver.h"
#include "brevant/ui/dividerwnd.h"
#include "brevant/ui/iconwnd.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "platform/clock.h"

namespace {

constexpr int kRegionStyle = 4;
constexpr int kTitleFont = 40;
constexpr int kCloseSide = 40;
constexpr int kTitleRoom = 70;
constexpr int kIconSide = 60;
constexpr int kDividerHeight = 3;
constexpr COLORREF kCloseTint = 255;

// The header band that the content area starts below.
int BandHeight() {
    // With metrics 24, 2 and 40 at 50, 2 and 8, the band is 50 + (2 + 8 + 3) * 2 = 76.
    return CTheme::CurrentMetric(24) + (CTheme::CurrentMetric(2) + CTheme::CurrentMetric(40) + 3) * 2;
}

}  // namespace

CMediaPageHeader::CMediaPageHeader(CQMWindow* parent, const CQMRect& rect, CMediaSideBar* sideBar,
                                   CAudioZoneData* zone, const CQMString& title, const CQMString& iconName,
                                   int withCloseButton)
    : CRRegionWnd(parent, CQMRect(rect), kRegionStyle),
      m_pSideBar(sideBar),
      m_pZone(zone),
      m_dwCreatedAt(platform::TickCount()),
      m_area(rect) {
    SetBackColor(CTheme::CurrentColour(2));
    const int margin = CTheme::CurrentMetric(40);
    CQMRect strip = GetClientRect().BreakOffTop(BandHeight(), 0);
    if (withCloseButton) {
        CQMRect close{strip.x, strip.y, kCloseSide, strip.height};
        close.CenterDownTo(kCloseSide, kCloseSide);
        close.Translate(margin, 0);
        if (CQM3DButton* button = AddIconButton(close, kCmdClose, CQMString("MAIN\\96PT\\TRANSPORT\\DELETE"), 1))
            button->SetTint(kCloseTint);
        const int titleWidth = g_pFontServer ? g_pFontServer->GetTextExtent(kTitleFont, title).width : 0;
        // Beside a close button the icon and title are centred as one group; the 70 added is the
        // icon's 60 plus the gap of 10 used below.
        strip.CenterDownTo(titleWidth + kTitleRoom, strip.height);
    }
    strip.Inset(0, margin);
    AddChild(new CIconWnd(this, {strip.x, strip.y + (strip.height - kIconSide) / 2, kIconSide, kIconSide}, iconName));
    m_nHeaderHeight = strip.height;
    CQMRect text = strip;
    text.BreakOffLeft(kIconSide + (withCloseButton ? 10 : 20), 0);
    CreateLabelAligned(text, title, kTitleFont, 0);
    // Adding the margin back undoes the inset, so the divider lies just under the band, across the
    // full width.
    AddChild(new CDividerWnd(this, {0, strip.Bottom() - 1 + margin + 3, m_width, kDividerHeight}, 1));
}

int CMediaPageHeader::GetHeaderHeight() {
    // Equals BandHeight() + 6, 82 in the example there; GetContentRect skips the same height, so
    // keep the two in step.
    return CTheme::CurrentMetric(24) + (CTheme::CurrentMetric(2) + CTheme::CurrentMetric(40) + 6) * 2;
}

void CMediaPageHeader::GetContentRect(CQMRect* out) const {
    CQMRect rect = GetClientRect();
    rect.BreakOffTop(BandHeight() + 6, 0);
    const int margin = CTheme::CurrentMetric(40);
    rect.Inset(margin, margin);
    *out = rect;
}
