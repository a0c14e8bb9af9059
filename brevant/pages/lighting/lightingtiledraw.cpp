#include <algorithm>
#include <string>

#include "brevant/frame/tabitem.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/pages/lighting/lightingtile.h"
#include "brevant/ui/theme.h"

namespace {
constexpr int kTileInset = 4;
constexpr int kStripWidth = 16;
constexpr int kStripShift = 12;
constexpr int kStripMargin = 8;
constexpr int kTrackInset = 2;
constexpr int kTrackAlpha = 50;  // per cent
constexpr std::uint32_t kOpaqueDraw = 0x10000;
constexpr int kFillColour = 17;
constexpr int kTextColour = 3;
constexpr int kShadeColour = 7;
constexpr int kFaceColour = 2;
constexpr int kCentred = 18;

CQMRect Inset(const CQMRect& r, int dx, int dy) { return {r.x + dx, r.y + dy, r.width - 2 * dx, r.height - 2 * dy}; }

// What a level change alters besides the strip: whether there is a bar, and whether the tile is lit.
int LevelLook(int level) { return level < 0 ? 0 : level == 0 ? 1 : 2; }
}  // namespace

CQMRect CLightingTile::TileRect(const CTabItem* item, CTabView* view, int flags) const {
    return Inset(GetItemLabelRect(view, item, flags), kTileInset, kTileInset);
}

CQMRect CLightingTile::LevelStripRect(const CQMRect& tile) const {
    const CQMRect strip{tile.x + tile.width - kStripWidth - kStripShift, tile.y + kStripMargin, kStripWidth,
                        tile.height - 2 * kStripMargin};
    return Inset(strip, kTrackInset, kTrackInset);
}

// A box of the icon's size at its left edge, its bottom a pixel above the tile's.
CQMRect CLightingTile::LevelTextRect(const CQMRect& tile) const {
    const CQMRect icon = GetIconRect(tile);
    return {icon.x, tile.y + tile.height - 1 - icon.height, icon.width, icon.height};
}

int CLightingTile::DrawItem(CTabView* view, CQMDC* dc, CTabItem* item, int flags) {
    if (!dc || !item) return 0;
    const CQMRect tile = TileRect(item, view, flags);
    DrawTileFrame(view, dc, tile, item->GetLevel() > 0, flags);
    const bool schedule = item->GetFlags() == CLightingArea::kSchedule;
    DrawIcon(dc, schedule ? m_pScheduleIcon : m_pLightingIcon, GetIconRect(tile));
    if (item->GetLevel() >= 0) DrawLevel(dc, item->GetLevel(), tile);
    if (schedule) DrawScheduleTexts(dc, tile);
    return 1;
}

void CLightingTile::DrawLevel(CQMDC* dc, int level, const CQMRect& tile) {
    const CQMRect strip = LevelStripRect(tile);
    if (strip.width < 1 || strip.height < 1) return;
    const int radius = strip.width / 2 - 1;
    const COLORREF face = CTheme::CurrentColour(kFaceColour);
    CDIBDC* image = dc->GetDIB();
    if (image && !(dc->GetFlags() & kOpaqueDraw)) {
        // What lies under the strip, the track drawn on it, blended back at half: the corners
        // outside the track stay as they were.
        CDIBDC track(strip.width, strip.height);
        track.BltFrom(0, 0, image, strip.x, strip.y, strip.width, strip.height, 0);
        track.FillRoundRect(face, 0, 0, strip.width, strip.height, radius, 0);
        image->BltBlend(&track, 0, 0, strip.x, strip.y, strip.width, strip.height, kTrackAlpha);
    } else {
        dc->FillRoundRect(face, strip.x, strip.y, strip.width, strip.height, radius, 0);
    }
    const int fill = (strip.height - 4) * std::min(level, 100) / 100;
    if (fill > 0)
        dc->FillRoundRect(CTheme::CurrentColour(kFillColour), strip.x + kTrackInset,
                          strip.y + strip.height - kTrackInset - fill, strip.width - 2 * kTrackInset, fill,
                          radius - kTrackInset, 0);
    const CQMString text((std::to_string(level) + "%").c_str());
    dc->SelectFont(CTheme::CurrentMetric(4));
    dc->SetColor(CTheme::CurrentColour(kTextColour));
    dc->DrawText(text, LevelTextRect(tile), kCentred);
}

void CLightingTile::DrawScheduleTexts(CQMDC* dc, const CQMRect& tile) {
    const int row = CTheme::CurrentMetric(2);
    const int bottom = tile.y + tile.height;
    dc->SelectFont(CTheme::CurrentMetric(2));
    dc->SetColor(CTheme::CurrentColour(kTextColour));
    dc->DrawText(m_scheduleTexts[1], {tile.x, bottom - 3 * row, tile.width, row}, kCentred);
    CQMString times(m_scheduleTexts[0]);
    times += u"-";
    CQMString end(m_scheduleTexts[2]);
    times += static_cast<const char16_t*>(end);
    dc->SetColor(CTheme::CurrentColour(kShadeColour));
    dc->DrawText(times, {tile.x, bottom - 2 * row, tile.width, row}, kCentred);
}

bool CLightingTile::OnLevelChanged(CTabView* view, int oldLevel, CTabItem* item, CDIBDC* image, CQMRect* out) {
    const int level = item->GetLevel();
    if (LevelLook(oldLevel) != LevelLook(level) || !image) return false;
    const CQMRect tile = TileRect(item, view, 0);
    const CQMRect strip = LevelStripRect(tile);
    const CQMRect text = LevelTextRect(tile);
    const int left = std::min(strip.x, text.x);
    const int top = std::min(strip.y, text.y);
    const CQMRect changed{left, top, std::max(strip.x + strip.width, text.x + text.width) - left,
                          std::max(strip.y + strip.height, text.y + text.height) - top};
    image->PushClip(&changed);
    image->FillRect(CTheme::CurrentColour(kFaceColour), changed);
    DrawItem(view, image, item, 0);
    image->PopClip();
    *out = changed;
    return true;
}
