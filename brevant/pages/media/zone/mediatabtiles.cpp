// The media tab's zone tiles: the source and its icon, the volume buttons and their held ramps.
#include <algorithm>
#include <utility>

#include "brevant/frame/tabitem.h"
#include "brevant/frame/tabview.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/zone/mediatab.h"
#include "brevant/pages/media/zone/zoneitemwnd.h"
#include "brevant/pages/media/zone/zonekeybinding.h"
#include "brevant/pages/media/zone/zonelevelwnd.h"
#include "brevant/ui/iconcache.h"
#include "brevant/ui/qmbutton.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/localstring.h"

namespace {

constexpr int kTileInset = 4;
constexpr int kButtonBand = 40;
constexpr int kIconBand = 64;
constexpr int kIconSide = 56;
constexpr int kFrameOpacity = 128;
constexpr int kBorderWidth = 4;
constexpr int kBorderOpacity = 200;
constexpr int kTextCentred = 2 | 16;
constexpr int kItemWindowHeight = 60;
constexpr unsigned kIconVariant = 0x10000;

const char kDownIcon[] = "MAIN\\96PT\\TRANSPORT\\DOWN";
const char kUpIcon[] = "MAIN\\96PT\\TRANSPORT\\UP";

// The band of the volume buttons: the bottom of the tile below its label.
CQMRect ButtonBand(const CQMRect& label) { return {label.x, label.Bottom() - kButtonBand + 1, label.width, kButtonBand}; }

// Top and left lines dark, right and bottom light: the tile looks pressed into the view.
void DrawInsetFrame(CDIBDC* image, const CQMRect& r) {
    const std::uint16_t black = ToRGB565(RGB(0, 0, 0)), white = ToRGB565(RGB(255, 255, 255));
    image->FillRectAlpha({r.x, r.y, r.width, 1}, black, kFrameOpacity);
    image->FillRectAlpha({r.x, r.y, 1, r.height}, black, kFrameOpacity);
    // Right() and Bottom() are taken as the last column and row inside the rectangle: with x 10
    // and width 100 this line lies at x 109. The + 1 in ButtonBand and DrawBorder follows from the
    // same rule.
    image->FillRectAlpha({r.Right(), r.y, 1, r.height}, white, kFrameOpacity);
    image->FillRectAlpha({r.x, r.Bottom(), r.width, 1}, white, kFrameOpacity);
}

void DrawBorder(CDIBDC* image, const CQMRect& r) {
    const std::uint16_t colour = ToRGB565(CTheme::CurrentColour(17));
    // Half the rectangle is the limit, so the heights of the side bars below do not go negative: a
    // rectangle 6 wide gets a border of 3.
    const int w = std::min({kBorderWidth, r.width / 2, r.height / 2});
    image->FillRectAlpha({r.x, r.y, r.width, w}, colour, kBorderOpacity);
    image->FillRectAlpha({r.x, r.Bottom() - w + 1, r.width, w}, colour, kBorderOpacity);
    // The sides leave out the corners, which the top and bottom bars already cover; a second
    // translucent fill would make them stronger.
    image->FillRectAlpha({r.x, r.y + w, w, r.height - 2 * w}, colour, kBorderOpacity);
    image->FillRectAlpha({r.Right() - w + 1, r.y + w, w, r.height - 2 * w}, colour, kBorderOpacity);
}

}  // namespace

int CMediaTab::DrawItem(CTabView* view, CQMDC* dc, CTabItem* item, int flags) {
    CAudioZoneData* zone = ZoneOf(item);
    if (!zone) return CMainTab::DrawItem(view, dc, item, flags);
    const CAudioSourceEntry* source = zone->GetCurrentSource();
    // Set at each drawing, so an invalidated tile picks up a new source without further work in
    // NotifyState.
    item->SetIcon(source ? source->iconName : CQMString(""), kIconVariant);
    DrawItemFrame(view, dc, item, flags);
    CQMRect label = GetItemLabelRect(view, item, flags);
    label.Inset(kTileInset, kTileInset);

    if (CIcon* icon = item->GetIcon()) {
        CQMRect place{label.x, label.y, label.width, std::min(kIconBand, label.height)};
        place.CenterDownTo(kIconSide, kIconSide);
        DrawIcon(dc, icon, place);
    }
    // The text stands between the icon and the volume buttons, in a font it shows whole in: the
    // body of a tile 200 high is too low for text of the label font centred in it to clear them.
    CQMRect body = GetItemBodyRect(label);
    // Ends the text where the button band starts: a body at y 80 and a band at y 150 leave 70. On
    // a low tile the band can start above the body, and the height is then 0. Without a source
    // there are no buttons, and the text has the whole body.
    if (source) body.height = std::max(ButtonBand(label).y - body.y, 0);
    const CQMString text = source ? source->name : LoadLocalString("Off", "Media", 0);
    // The size found here must also be the one selected and passed to WrapLabel, or the line
    // breaks would not match the drawn text.
    const int size = FitLabel(CTheme::CurrentMetric(4), text, body);
    dc->SelectFont(size);
    dc->SetColor(CTheme::CurrentColour(1));
    dc->DrawText(WrapLabel(size, text, body.width), body, kTextCentred);
    if (source) {
        const CQMRect band = ButtonBand(label);
        DrawTabIcon(dc, CQMString(kDownIcon), band.CreateXSection(0, 2, 0));
        DrawTabIcon(dc, CQMString(kUpIcon), band.CreateXSection(1, 2, 0));
    }
    // The translucent fills work on the bitmap itself, so a context without one gets neither frame
    // nor border. Coming last, they lie over the icon and text.
    if (CDIBDC* image = dc->GetDIB()) {
        DrawInsetFrame(image, label);
        if (source) DrawBorder(image, label);
    }
    return 1;
}

void CMediaTab::StopLevelWindow() {
    if (!m_pLevelWnd) return;
    // The member is cleared first, so a call back into the tab during the teardown finds no level
    // window. The ramp is stopped while the window can still name its zone, and the parent lets go
    // of the window before it is deleted.
    CZoneLevelWnd* window = std::exchange(m_pLevelWnd, nullptr);
    window->GetZone()->StopRamp();
    if (CQMWindow* parent = window->GetParent()) parent->RemoveChild(window);
    delete window;
}

// Returns 1 when a ramp was started, and 0 for an item without a zone, a zone that is off or a
// press outside the buttons.
int CMediaTab::OnTilePenDown(CTabView* view, CTabItem* item, int x, int y, const CQMRect& tile) {
    CAudioZoneData* zone = ZoneOf(item);
    if (!zone || !zone->GetCurrentSource()) return 0;
    const CQMRect band = ButtonBand(GetItemLabelRect(view, item, 0));
    if (!band.IsPointInside(x, y)) {
        if (m_pLevelWnd) {
            m_pLevelWnd->GetZone()->StopRamp();
            m_pLevelWnd->FadeOut();
        }
        return 0;
    }
    // The left half is the down button, as DrawItem places it: in a band at x 10 and 100 wide, x
    // 59 gives 1 and x 60 gives 0.
    const int direction = x < band.x + band.width / 2 ? 1 : 0;
    // There is one level window at a time. Another zone's goes at once, along with its ramp, while
    // one of the same zone, perhaps still fading, is brought back by ShowFull.
    if (m_pLevelWnd && m_pLevelWnd->GetZone() != zone) StopLevelWindow();
    if (m_pLevelWnd) {
        m_pLevelWnd->ShowFull();
    } else if (g_pMainWnd) {
        m_pLevelWnd = new CZoneLevelWnd(g_pMainWnd, {tile.x, tile.y, tile.width, CZoneLevelWnd::kHeight}, zone);
        g_pMainWnd->AddChild(m_pLevelWnd);
    }
    // Without a main window there is no level window, and the tile's width is used to count the
    // cells.
    const int width = m_pLevelWnd ? m_pLevelWnd->GetWidth() : tile.width;
    zone->StartRamp(direction, width / CZoneLevelWnd::kCellPitch);
    CQMButton::PlayClickSound();
    return 1;
}

void CMediaTab::OnTilePenUp(CTabView*, int) {
    if (!m_pLevelWnd) return;
    m_pLevelWnd->GetZone()->StopRamp();
    // The window stays in m_pLevelWnd while it fades, so a new press can reuse it; OnFrameIdle
    // deletes it.
    m_pLevelWnd->FadeOut();
}

void CMediaTab::OnFrameIdle() {
    // Both conditions must hold, so a window still in motion is not deleted under its own fade.
    if (m_pLevelWnd && m_pLevelWnd->GetLevel() == 0 && !m_pLevelWnd->HasMotion()) StopLevelWindow();
    if (m_pKeyBinding) m_pKeyBinding->OnIdle();
}

int CMediaTab::GetItemWindowHeight(CTabItem*) { return kItemWindowHeight; }

CQMWindow* CMediaTab::CreateItemWindow(CTabItem* item, CTabView* view, CQMWindow* column, const CQMRect& rect) {
    CAudioZoneData* zone = ZoneOf(item);
    // Items without a zone keep the base class's row, just as DrawItem leaves their drawing to it.
    if (!zone) return CMainTab::CreateItemWindow(item, view, column, rect);
    return new CZoneItemWnd(column, rect, item, view, zone);
}
