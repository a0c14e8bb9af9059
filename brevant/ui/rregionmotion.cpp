// Snapshots of the rounded region and the page transitions played over it.
#include <algorithm>
#include <vector>

#include "brevant/core/perftimer.h"
#include "brevant/ui/animationset.h"
#include "brevant/ui/navgeo.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/windowhost.h"
#include "common/qmassert.h"
#include "common/qmstring.h"

namespace {

constexpr int kSlideAcceleration = 30000;
constexpr int kSlideSpeed = 30000;

CQMRect PlaceOf(const CDIBDC* image) { return {image->m_posX, image->m_posY, image->m_width, image->m_height}; }

// Takes its rectangle by value, so Translate changes the copy and the caller's stays as it was.
CQMRect Moved(CQMRect r, int dx, int dy) { return r.Translate(dx, dy); }

// A picture part that moves without its source changing.
void AddFixedSource(CAnimationSet& set, CDIBDC* image, const CQMRect& from, const CQMRect& to, int layer,
                    const CQMRect& source) {
    set.AddAnimation(image, from, to, layer, source.x, source.y, source.width, source.height, 100, 100);
}

// The body of a rectangle inset by 1 and its bottom band of radius rows, without the band's
// rounded ends.
CQMRect SplitOffBand(CQMRect rect, int radius, CQMRect& band) {
    // A 200 x 100 rectangle with radius 8 becomes 198 x 98, then a body of 90 rows and a band of
    // 8. The band loses 7 more pixels at each end and is 184 wide, the 200 - 2 * 8 that
    // AnimateFlip moves it by.
    rect.Inset(1, 1);
    band = rect.BreakOffBottom(radius, 0);
    band.Inset(radius - 1, 0);
    return rect;
}

void MoveToY(CQMWindow* window, int y) {
    window->SetRect({window->GetLeft(), y, window->GetWidth(), window->GetHeight()});
}

}  // namespace

std::unique_ptr<CDIBDC> CRRegionWnd::CreateSnapshot(int mode) {
    CQMRect r = mode >= kSnapshotClientFirst && mode <= kSnapshotClientLast ? GetClientRect() : GetInnerRect();
    // RenderRectToImage takes screen coordinates; the transitions later read the picture's place
    // back through PlaceOf.
    r.Translate(ToScreenX(0), ToScreenY(0));
    return RenderRectToImage(mode == kSnapshotVideo ? 2 : 0, r);
}

void CRRegionWnd::AnimateCrossSlide(CDIBDC* a, CDIBDC* b, const CQMRect& area, int mode, CQMWindow* hook) {
    if (!a || !b) return;
    CAnimationSet set(area, nullptr, nullptr, area, 0);
    set.m_pHookWindow = hook;
    set.m_nMode = CAnimationSet::kModeFast;
    // The sign of d carries the direction. At height 100, A moves 50 down while B travels the full
    // 100 from above and ends at its own place; in mode 2 both signs turn.
    const int d = mode == kSlideUp ? -a->m_height : a->m_height;
    CAnimation* leaving = set.AddMoveBy(a, PlaceOf(a), 0, d / 2, 0, 0, 0);
    leaving->m_dwFlags |= CAnimation::kAlwaysRedraw | CAnimation::kSharedWorkB;
    leaving->SetEndValue(0);
    CAnimation* arriving = set.AddMoveBy(b, Moved(PlaceOf(b), 0, -d), 0, d, 1, 0, 0);
    arriving->m_dwFlags |= CAnimation::kBlendOverLower | CAnimation::kSharedWorkB;
    arriving->SetStartValue(0);
    set.Run();
}

void CRRegionWnd::AnimateFlip(CDIBDC* a, CDIBDC* b, int mode, CQMWindow* hook) {
    if (!a || !b) return;
    CQMRect area = GetScreenRect();
    area.Inset(1, 1);
    CAnimationSet set(area, nullptr, nullptr, area, 0);
    set.m_pHookWindow = hook;
    set.m_nMode = CAnimationSet::kModeFast;
    const int r = GetCornerRadius();
    const int d = mode == kFlipRight ? -m_width : m_width;
    // The band travels less than the body because it is shorter: at width 200 and radius 8 it
    // spans 184 pixels, so a step of 184 sets B's band right against A's.
    const int e = d < 0 ? -(m_width - 2 * r) : m_width - 2 * r;
    CQMRect band, sourceBand;
    const CQMRect body = SplitOffBand(PlaceOf(a), r, band);
    const CQMRect sourceBody = SplitOffBand({0, 0, a->m_width, a->m_height}, r, sourceBand);
    AddFixedSource(set, a, body, Moved(body, -d, 0), 0, sourceBody);
    AddFixedSource(set, a, band, Moved(band, -e, 0), 0, sourceBand);
    // B is cut with the rectangles worked out from A and lands on A's places, so both pictures
    // must have the same size and position.
    AddFixedSource(set, b, Moved(body, d, 0), body, 1, sourceBody);
    AddFixedSource(set, b, Moved(band, e, 0), band, 1, sourceBand);
    // The bottom corner squares stay on B's picture throughout, so that the rim's round ends
    // never show A's.
    const CQMRect corners[2] = {{0, m_height - 1 - r, r, r}, {m_width - r, m_height - 1 - r, r, r}};
    if (r > 0)
        for (const CQMRect& corner : corners) {
            const CQMRect place = Moved(corner, ToScreenX(0), ToScreenY(0));
            // Start and end are the same, so the corner stands still on layer 2, above both moving
            // pictures.
            AddFixedSource(set, b, place, place, 2, Moved(place, -b->m_posX, -b->m_posY));
        }
    set.Run();
    if (r <= 0) return;
    // The corner squares reach the window's outermost columns, which the animation area, inset by
    // 1, leaves out; they are copied from B straight to the window.
    CQMDC dc(this);
    for (const CQMRect& corner : corners) {
        const CQMRect source = Moved(corner, ToScreenX(0) - b->m_posX, ToScreenY(0) - b->m_posY);
        dc.BltFrom(corner.x, corner.y, b, source.x, source.y, r, r, 0);
    }
}

void CRRegionWnd::AnimateSlide(CQMWindow* a, CQMWindow* b, int mode, CQMWindow* progressWindow) {
    if (!a || !b || !g_pMainWnd || m_width <= 0 || m_height <= 2) return;
    // The body alone, once: the children come back before anything else happens.
    std::vector<CQMWindow*> children;
    // Collected first, because removing children while walking the sibling chain would change the
    // chain underfoot.
    for (CQMWindow* child = m_pFirstChild; child; child = child->GetNextSibling()) children.push_back(child);
    for (CQMWindow* child : children) RemoveChild(child);
    const CQMRect shot(ToScreenX(0), ToScreenY(0) + 1, m_width, m_height);
    std::unique_ptr<CDIBDC> frame = g_pMainWnd->RenderRectToImage(0, shot);
    for (CQMWindow* child : children) AddChild(child);

    // Two rows less than the window and drawn at y 1, so the first and last rows stay untouched:
    // at height 100, rows 1 to 98 are renewed. The early return for heights up to 2 keeps this at
    // one row or more.
    CDIBDC work(m_width, m_height - 2, shot.x, shot.y, 0, 0);
    const bool up = mode == kSlideUp;
    const int startA = a->GetTop(), startB = b->GetTop();
    CNavScaledMove motion(0, m_height, kSlideAcceleration, kSlideSpeed);
    CPerfTimer timer;
    timer.Start();
    CQMDC dc(this);
    int frames = 0;
    for (int v = 0; !motion.IsDone();) {
        // A frame is painted and counted only when Step returns true; the idle call below runs on
        // every pass.
        if (motion.Step(&v)) {
            work.SetOrigin(0, 0);  // painting a window leaves the origin on it
            work.BltFrom(0, 0, frame.get(), 0, 0, m_width, m_height - 2, 0);
            // The windows really move, and A is not put back afterwards. At height 100 and v 25, A
            // is 25 below its start and B 75 above its own; at v 100, B is back at startB.
            MoveToY(a, up ? startA - v : startA + v);
            MoveToY(b, up ? startB + m_height - v : startB + v - m_height);
            a->Paint(&work, 0);
            b->Paint(&work, 0);
            // Body and both windows are put together in work, so the screen gets each frame in one
            // copy, without flicker from the steps between.
            dc.DrawImage(&work, 0, 1);
            ++frames;
        }
        if (progressWindow && progressWindow->OnIdle(0)) g_pMainWnd->UpdateScreen();
    }
    // A run within one millisecond counts as one.
    const std::uint32_t elapsed = std::max<std::uint32_t>(timer.ElapsedMs(), 1);
    CQMString text;
    // The product is formed in 64 bits, so a large frame count cannot overflow it; 45 frames in
    // 300 ms give 150.
    text.Format(u"%d FPS\n", static_cast<int>(static_cast<std::int64_t>(frames) * 1000 / elapsed));
    QMTrace(static_cast<const char16_t*>(text));
}
