// The frame of a framed list: the rounded outline, the top and bottom bands and the side strips
// rendered once into images, the fade bands under which the rows slide, the title, and what the
// list gives back when it is hidden.
#include <algorithm>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/mathtables.h"
#include "brevant/graphics/roundrect.h"
#include "brevant/ui/listwnd.h"
#include "brevant/ui/theme.h"

namespace {
constexpr int kSideStripMetric = 26;
constexpr int kOutlineColour = 4;
// The frame's rim over a backdrop: added to what lies beneath, the pressed shades.
constexpr std::uint32_t kOverBackdrop = CRoundRect::kAdditive | CRoundRect::kInverted;
constexpr std::uint32_t kAllCorners = 0xF;
constexpr std::uint32_t kLeftCorners = CRoundRect::kBottomLeft | CRoundRect::kTopLeft;
constexpr std::uint32_t kRightCorners = CRoundRect::kTopRight | CRoundRect::kBottomRight;
constexpr std::uint8_t kOpaque = 0xFF;
constexpr std::uint8_t kHalf = 0x80;
// Titles are drawn centred down, from the left.
constexpr int kTitleFormat = 0x11;

int StripWidth() { return CTheme::CurrentMetric(kSideStripMetric); }

// The alpha of one corner pixel e sixteenths of a pixel outside the corner's arc (negative:
// inside); -1 ends the row's walk.
int CornerAlpha(int e) {
    // Alpha climbs from 0 one pixel inside the arc to 255 on it, then falls to 128 and stays there
    // further out: e = -8 gives 8 * 255 / 16 = 127, e = 4 gives 191, and e = 12 gives 63, raised
    // to 128.
    if (e > 16) return kHalf;
    if (e > 0) return std::max<int>(kHalf, (16 - e) * 255 / 16);
    if (e == 0) return kOpaque;
    if (e >= -16) return (e + 16) * 255 / 16;
    return -1;
}
}  // namespace

// Builds the outline for the whole window and keeps it until one of the six key values changes.
// The list owns the result, so a pointer from an earlier call dangles once a later call finds a
// new key.
CRoundRect* CListWnd::GetFrameShape() {
    std::uint32_t mask = kAllCorners;
    // The flags narrow the mask one after the other: a scroll bar inside the frame leaves the left
    // corners only, and kNoLeftCorners on top of that leaves no rounded corner at all.
    if (m_pScrollBar && TestListStyle(kBarInFrame)) mask = kLeftCorners;
    if (TestListStyle(kNoRightCorners)) mask &= ~kRightCorners;
    if (TestListStyle(kNoLeftCorners)) mask &= ~kLeftCorners;
    const std::uint32_t key[6] = {static_cast<std::uint32_t>(m_width), static_cast<std::uint32_t>(m_height),
                                  static_cast<std::uint32_t>(GetCornerRadius()), static_cast<std::uint32_t>(m_nEdgeWidth),
                                  static_cast<std::uint32_t>(m_nBevelWidth), mask};
    if (m_pFrameShape && std::equal(key, key + 6, m_frameKey)) return m_pFrameShape.get();
    std::copy(key, key + 6, m_frameKey);
    CQMWindow* backdrop = m_pParent ? m_pParent->GetBackdrop() : nullptr;
    m_pFrameShape = std::make_unique<CRoundRect>(m_width, m_height, GetCornerRadius(), m_nEdgeWidth,
                                                 CTheme::CurrentColour(kOutlineColour), m_backColor, m_faceColor, mask,
                                                 backdrop ? kOverBackdrop : 0);
    return m_pFrameShape.get();
}

std::unique_ptr<CDIBDC> CListWnd::MakeSideStrip(int x, int top, int height) {
    return RenderBand(x, top, StripWidth(), height, false);
}

// Renders one part of the frame by drawing the complete frame in window coordinates into an image
// that covers only that part. Bands and side strips made this way join without a seam, as each is
// cut from the same shape.
std::unique_ptr<CDIBDC> CListWnd::RenderBand(int x, int y, int width, int height, bool title) {
    auto image = std::make_unique<CDIBDC>(width, height, ToScreenX(x), ToScreenY(y), 0, 0);
    image->SetOriginFromWindow(this);
    CQMWindow* backdrop = m_pParent ? m_pParent->GetBackdrop() : nullptr;
    // The order matters: the parent's background must lie under the rounded face to show outside
    // the corners, and the outline and the title go over the face.
    EraseRect(image.get(), x, y, width, height, backdrop);
    image->FillRoundRect(m_faceColor, 0, 0, m_width, m_height, GetCornerRadius(), 0);
    GetFrameShape()->Draw(image.get(), 0, 0);
    if (title) DrawTitle(image.get());
    return image;
}

// Writes only the alpha of a band image whose pixels are already in place. Alpha 0 lets the rows
// beneath show, 255 hides them; DrawFadeBands lays the result over the painted rows.
void CListWnd::MakeBandMask(CAlphaDIBDC* image, bool top) {
    const int tb = m_nTitleBand;
    const int etb = GetEffectiveTitleBand();
    const int r = GetCornerRadius();
    const int h = image->m_height;
    const int w = image->m_width;
    image->FillAlpha(kOpaque);
    const auto row = [image, w](int y, int value) {
        if (y >= 0 && y < image->m_height) image->FillAlphaRect({0, y, w, 1}, static_cast<std::uint8_t>(value));
    };
    // The fade covers the tb rows that end at etb, or the last tb rows of the bottom band. With tb
    // = 10 and no soft style the top runs 255, ... 192 at its sixth row, ... 141 at its last; a
    // soft style makes it a constant 128. The test also keeps tb = 0 out of the division.
    if (tb > 0) {
        if (top) {
            const int a1 = TestListStyle(kSoftTopBand) ? kHalf : kOpaque;
            for (int y = etb - tb; y < etb; ++y) row(y, a1 + (kHalf - a1) * (y - (etb - tb)) / tb);
        } else {
            const int a2 = TestListStyle(kSoftBottomBand) ? kHalf : kOpaque;
            for (int y = h - tb; y < h; ++y) row(y, kHalf + (a2 - kHalf) * (y - (h - tb)) / tb);
        }
    }
    if (r < 1) return;
    // The r + 1 rows next to the row area: row k counts away from it.
    const bool mirror = !m_pScrollBar && !TestListStyle(kNoRightCorners);
    for (int k = 0; k <= r; ++k) {
        const int y = top ? h - 1 - k : k;
        if (y < 0 || y >= h) continue;
        // Rows 0 to r - 1 start fully clear and row r opaque; the corner walk then overwrites only
        // the pixels near the arc.
        row(y, k == r ? kOpaque : 0);
        for (int x = 0; x <= r && x < w; ++x) {
            const int dx = r - x;
            // Distance from the arc's centre less the radius, in sixteenths of a pixel. For r = 10
            // and k = 6, x = 0 lies 26 outside (alpha 128), x = 2 exactly on the arc (255), x = 3
            // 13 inside (47), and x = 4 ends the walk. Since x moves towards the centre, the
            // pixels after that are further inside and keep the row's value.
            const int e = ISqrt256(dx * dx + k * k) - 16 * r;
            const int alpha = CornerAlpha(e);
            if (alpha < 0) break;
            *image->GetAlphaAddress(x, y) = static_cast<std::uint8_t>(alpha);
            if (mirror) *image->GetAlphaAddress(w - 1 - x, y) = static_cast<std::uint8_t>(alpha);
        }
    }
}

// Makes whichever band images are absent, for a top band of bt rows and a bottom band of bb rows.
// A change of width or of either height drops them all first, side strips included, because the
// strips span what the bands leave free.
void CListWnd::MakeBands(int bt, int bb) {
    if (m_pTopBand && (m_nBandWidth != m_width || m_pTopBand->m_height != bt || m_pBottomBand->m_height != bb))
        ReleaseBandImages();
    m_nBandWidth = m_width;
    const auto make = [this](int y, int height, bool top, std::unique_ptr<CDIBDC>& band,
                             std::unique_ptr<CAlphaDIBDC>& alpha) {
        // A band without rows gets no image, and its null alpha image sends DrawFadeBands to the
        // plain gradient.
        if (band || height < 1) return;
        band = RenderBand(0, y, m_width, height, top);
        alpha = std::make_unique<CAlphaDIBDC>(m_width, height, ToScreenX(0), ToScreenY(y),
                                              CAlphaDIBDC::kNeverPremultiply);
        // The alpha image carries the band's own pixels, so rows sliding under it fade into the
        // same frame and title that DrawBackground paints there.
        alpha->BltFrom(0, 0, band.get(), 0, 0, m_width, height, 0);
        MakeBandMask(alpha.get(), top);
    };
    make(0, bt, true, m_pTopBand, m_pTopAlpha);
    make(m_height - bb, bb, false, m_pBottomBand, m_pBottomAlpha);
}

// The frame shape is left alone, as its own key tells when it is out of date.
void CListWnd::ReleaseBandImages() {
    m_pTopBand.reset();
    m_pBottomBand.reset();
    m_pTopAlpha.reset();
    m_pBottomAlpha.reset();
    m_pLeftStrip.reset();
    m_pRightStrip.reset();
}

// Paints the background of window rows top up to, but not including, bottom. For a framed list it
// also creates the band images that DrawFadeBands uses later, so it has to run before that method.
void CListWnd::DrawBackground(CQMDC* dc, int top, int bottom) {
    if (!TestListStyle(kFramed)) {
        CQMWindow* backdrop = m_pParent ? m_pParent->GetBackdrop() : nullptr;
        if (!backdrop) {
            dc->FillRect(m_backColor, 0, top, m_width, bottom - top);
            return;
        }
        // Over a backdrop the title bands show the backdrop itself and only the rows between them
        // get the face colour. This case covers the full height, whatever top and bottom say.
        const int etb = GetEffectiveTitleBand();
        const int low = m_height - m_nTitleBand;
        if (etb > 0) EraseRect(dc, 0, 0, m_width, etb, backdrop);
        if (m_nTitleBand > 0) EraseRect(dc, 0, low, m_width, m_nTitleBand, backdrop);
        dc->FillRect(m_faceColor, 0, etb, m_width, low - etb);
        return;
    }
    // The frame cannot round more than half the window, nor the bands take more than a third.
    m_nCornerRadius = std::min({GetCornerRadius(), m_width / 2 - 1, m_height / 2 - 1});
    // The limit is written back to the member, so the mask, the fades and the later geometry all
    // use the reduced band: a window 90 high holds it to 30. It must be applied before bt and bb
    // are worked out.
    m_nTitleBand = std::min(m_nTitleBand, m_height / 3);
    top = std::clamp(top, 0, m_height);
    bottom = std::clamp(bottom, 0, m_height);
    if (top >= bottom) return;
    // The images are drawn whole below; this clip confines them to the rows asked for and must be
    // matched by the PopClip at the end.
    dc->PushClip(0, top, m_width, bottom - top);
    const int t = StripWidth();
    const int r = GetCornerRadius();
    // With radius 8, a band of 20 and a strip width of 4, each band image is 32 rows high, and a
    // window 200 high keeps 136 rows for the middle.
    const int bt = r + GetEffectiveTitleBand() + t;
    const int bb = r + m_nTitleBand + t;
    MakeBands(bt, bb);
    if (m_pTopBand) dc->BltFrom(0, 0, m_pTopBand.get(), 0, 0, m_width, bt, 0);
    if (m_pBottomBand) dc->BltFrom(0, m_height - bb, m_pBottomBand.get(), 0, 0, m_width, bb, 0);
    const int middle = m_height - bb - bt;
    // In a low window the two bands can use up the height, and then neither strips nor face are
    // painted between them.
    if (middle > 0 && t > 0) {
        if (!m_pLeftStrip) m_pLeftStrip = MakeSideStrip(0, bt, middle);
        if (!m_pRightStrip) m_pRightStrip = MakeSideStrip(m_width - t, bt, middle);
        dc->BltFrom(0, bt, m_pLeftStrip.get(), 0, 0, t, middle, 0);
        dc->BltFrom(m_width - t, bt, m_pRightStrip.get(), 0, 0, t, middle, 0);
    }
    if (middle > 0) dc->FillRect(m_faceColor, t, bt, m_width - 2 * t, middle);
    dc->PopClip();
}

void CListWnd::DrawTitle(CQMDC* dc) {
    if (!TestListStyle(kTitleBand)) return;
    const int r = GetCornerRadius();
    dc->SelectFont(m_nFontSize);
    dc->SetColor(m_textColor);
    // The text starts at r + 6 and its width makes it end r pixels before the right edge: for r =
    // 8 and a width of 240, it spans 14 to 232.
    dc->DrawText(m_strText, CQMRect(r + 6, 0, m_width - 2 * (r + 3), m_nFontSize), kTitleFormat);
}

// Blends the bands over rows that are already painted, so it must follow DrawItems. A band is
// drawn only when the content reaches into it.
void CListWnd::DrawFadeBands(CQMDC* dc, int left, int right) {
    const int a1 = TestListStyle(kSoftTopBand) ? kHalf : kOpaque;
    const int a2 = TestListStyle(kSoftBottomBand) ? kHalf : kOpaque;
    const int r = GetCornerRadius();
    const int t = TestListStyle(kFramed) ? StripWidth() : 0;
    if (TestListStyle(kRadiusInBands)) {
        left = std::max(left, 1);
        right = std::min(right, m_width - 1);
    } else {
        // The span keeps clear of the rounded corners, or just of the side strip where a side has
        // no corner or holds the scroll bar.
        left = std::max(left, TestListStyle(kNoLeftCorners) ? t : r);
        right = std::min(right, TestListStyle(kBarInFrame) ? m_width - t : m_width - r);
    }
    if (right <= left) return;
    const int tb = m_nTitleBand;
    const int etb = GetEffectiveTitleBand();
    const int extra = TestListStyle(kRadiusInBands) ? r : 0;
    const int back = ToRGB565(m_backColor);
    if (GetContentTop() < etb + extra) {
        if (m_pTopAlpha) {
            // The mask is as wide as the window, so the source and the target share the same left.
            m_pTopAlpha->DrawInto(dc, left, 0, left, 0, right - left, m_pTopAlpha->m_height, 16);
        } else if (tb > 0) {
            // Without a mask, the back colour is blended as a gradient with what dc already shows;
            // on a screen dc, WithImage reads those pixels back first.
            WithImage(dc, {left, etb - tb, right - left, tb}, [&](CDIBDC* image, const CQMRect& place) {
                image->FillRoundRect(place, static_cast<std::uint16_t>(back), a1, 0, 0, r);
            });
            // The effective band can be higher than the fade; the rows above the fade are covered
            // completely.
            if (etb - tb > 0) dc->FillRect(m_backColor, left, 0, right - left, etb - tb);
        }
    }
    if (GetContentBottom() > m_height - tb - extra) {
        if (m_pBottomAlpha) {
            const int bb = m_pBottomAlpha->m_height;
            m_pBottomAlpha->DrawInto(dc, left, m_height - bb, left, 0, right - left, bb, 16);
        } else if (tb > 0) {
            WithImage(dc, {left, m_height - tb, right - left, tb}, [&](CDIBDC* image, const CQMRect& place) {
                image->FillRoundRect(place, static_cast<std::uint16_t>(back), 0, a2, r, 0);
            });
        }
    }
}

// Hiding keeps the band images, so they need not be rendered again, but moves them to system
// memory. The pictures used by the transparent style are freed, as what lies behind the list may
// differ by the next showing.
void CListWnd::OnShow(int show, int) {
    if (show) return;
    // The casts give the braced list a single element type, which the loop needs in order to
    // compile. Images not made yet are null and skipped.
    for (CDIBDC* image : {static_cast<CDIBDC*>(m_pTopBand.get()), static_cast<CDIBDC*>(m_pBottomBand.get()),
                          static_cast<CDIBDC*>(m_pTopAlpha.get()), static_cast<CDIBDC*>(m_pBottomAlpha.get())})
        if (image) image->MoveToSystemMemory();
    FreeBackgroundImages();
}

// Takes out of the region the part this list surely covers, so that nothing need be painted
// beneath it. A hidden or transparent list covers nothing and returns 0.
int CListWnd::AnyChild(CRectList* region) {
    if (!m_bShown || TestListStyle(kTransparent) || !region) return 0;
    // The geometry and the layout are brought up to date first, because the rectangle below
    // depends on the band height and the radius.
    if (m_bGeometryDirty) {
        UpdateGeometry();
        m_bGeometryDirty = 0;
    }
    if (m_bLayoutDirty) UpdateScrollBar(nullptr, 0);
    // Bands and corners can show what lies behind and stay in the region: a 240 by 200 list with a
    // band of 20 and radius 8 removes 238 by 144 pixels, starting at (1, 28).
    const int v = m_nTitleBand + GetCornerRadius();
    const CQMRect inner(ToScreenX(1), ToScreenY(v), m_width - 2, m_height - 2 * v);
    if (inner.width > 0 && inner.height > 0) region->Subtract(&inner);
    return 1;
}
