/*
 * Draws fills, lines and frames for a window or an attached surface. Callers use coordinates
 * relative to the origin, while the clip stack holds screen coordinates: PushClip adds the origin
 * once, and each drawing call adds it to its own arguments before clipping. Fills go to a surface
 * when there is one and otherwise to a device context that GetHDC opens on first need. The list
 * fills split each entry into a part covered by a picture and a remainder in plain colour.
 */
#include "brevant/graphics/qmdc.h"

#include <algorithm>
#include <cstdlib>

#include "brevant/core/gcudisplay.h"
#include "brevant/graphics/colormap.h"
#include "brevant/graphics/dibdc.h"
#include "common/qmassert.h"
#include "common/qmstring.h"

// Contexts made for a window copy this handle, while ScreenRect and the fallback in GetHDC read it
// at the time of the call.
platform::WindowHandle g_hMainWnd = nullptr;

namespace {

// Right and bottom are exclusive: x 10 and width 5 give the edges 10 and 15.
platform::Rect ToEdges(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

}  // namespace

CQMDC::CQMDC() = default;

CQMDC::CQMDC(const CDrawWindow* window)
    : m_hWnd(g_hMainWnd), m_origin{window->ToScreenX(0), window->ToScreenY(0)} {
    CQMRect clip;
    if (window->GetClipRect(clip)) {
        // PushClip adds the origin, so it is taken off first: a clip at (120, 60) with the origin
        // at (100, 50) is pushed as (20, 10) and stored as (120, 60) again.
        clip.Translate(-m_origin.x, -m_origin.y);
        PushClip(&clip);
    }
}

CQMDC::CQMDC(const CDrawWindow* window, HDC hdc)
    : m_hDC(hdc), m_hWnd(g_hMainWnd), m_origin{window->ToScreenX(0), window->ToScreenY(0)} {
    // The caller's device context is used as it is and never put in m_pFetchedDC. With a null one,
    // GetHDC opens its own later.
    if (m_hDC) m_hDC->SetTransparent(true);
}

CQMDC::~CQMDC() = default;

void CQMDC::TraceFailure(const char16_t* format, int line, platform::DisplayResult result) {
    CQMString text;
    text.Format(format, line, static_cast<unsigned>(result));
    QMTrace(static_cast<const char16_t*>(text));
}

// The size comes from the display's primary surface, then from the main window's surface, and last
// from a default display mode, so clipping has bounds even before a screen exists.
CQMRect CQMDC::ScreenRect() {
    std::shared_ptr<platform::Surface> screen = g_pDisplay ? g_pDisplay->GetPrimary() : nullptr;
    if (!screen) screen = platform::GetWindowSurface(g_hMainWnd);
    if (screen) return {0, 0, screen->Width(), screen->Height()};
    const platform::DisplayMode mode;
    return {0, 0, mode.width, mode.height};
}

platform::Surface* CQMDC::GetSurface() { return m_pSurface.get(); }

// The attached surface goes before the screen. Null sends the caller to a device context instead.
platform::Surface* CQMDC::TargetSurface() {
    if (m_pSurface) return m_pSurface.get();
    return g_pDisplay ? g_pDisplay->GetPrimary().get() : nullptr;
}

void CQMDC::AttachSurface(std::shared_ptr<platform::Surface> surface) {
    // The first surface stays; a later one is ignored.
    if (!m_pSurface) m_pSurface = std::move(surface);
}

// A copy is kept, in screen coordinates. IsVisible and GetLocalClip read it, but ClipToScreen does
// not: that one follows the stack only.
void CQMDC::SetClipRect(const CQMRect* rect) { m_pClip = rect ? std::make_unique<CQMRect>(*rect) : nullptr; }

void CQMDC::PushOrigin(const CDrawWindow* window) {
    // The window's screen position replaces the origin rather than being added to it. Clips
    // already on the stack were translated when pushed and do not move.
    m_originStack.push_back({window->ToScreenX(0), window->ToScreenY(0)});
    m_origin = m_originStack.back();
}

void CQMDC::PopOrigin() {
    if (m_originStack.empty()) {
        QMAssert("qmdc", 2270, 1);
        return;
    }
    m_originStack.pop_back();
    if (!m_originStack.empty()) m_origin = m_originStack.back();
}

void CQMDC::PushClip(const CQMRect* rect) {
    // A null rectangle still takes an entry, so each push can be matched by one PopClip. The
    // rectangle is stored as given, not cut to the entry below it.
    std::unique_ptr<CQMRect> entry;
    if (rect) {
        entry = std::make_unique<CQMRect>(*rect);
        entry->Translate(m_origin.x, m_origin.y);
    }
    m_clipStack.push_back(std::move(entry));
    OnClipChanged(ActiveClip());
}

void CQMDC::PushClip(int x, int y, int width, int height) {
    const CQMRect r(x, y, width, height);
    PushClip(&r);
}

void CQMDC::PushClipLTRB(int left, int top, int right, int bottom) {
    // Right and bottom are inclusive here: 10 to 19 is a width of 10.
    PushClip(left, top, right - left + 1, bottom - top + 1);
}

void CQMDC::PopClip() {
    if (m_clipStack.empty()) {
        QMAssert("qmdc", 2329, 1);
        return;
    }
    m_clipStack.pop_back();
    OnClipChanged(ActiveClip());
}

bool CQMDC::IsVisible(CQMRect rect) {
    // Only the rectangle from SetClipRect counts here, not the clip stack; rect is a copy, so
    // moving it leaves the caller's alone.
    if (!m_pClip) return true;
    rect.Translate(m_origin.x, m_origin.y);
    return rect.Intersects(m_pClip.get());
}

// Trims a rectangle whose origin has already been added, moving the source position along with it.
// Null arguments are left out. The width or height can come out zero or negative when nothing
// remains, so the caller has to test them.
void CQMDC::ClipToScreen(int* x, int* y, int* sourceX, int* sourceY, int* width, int* height) {
    const CQMRect screen = ScreenRect();
    int left = 0, top = 0, right = screen.width, bottom = screen.height;
    if (!m_clipStack.empty()) {
        // A null push is an active entry that clips nothing.
        if (const CQMRect* clip = ActiveClip()) {
            left = std::max(0, clip->x);
            top = std::max(0, clip->y);
            right = std::min(screen.width, clip->x + clip->width);
            bottom = std::min(screen.height, clip->y + clip->height);
        }
    }
    int ignored = 0;
    int& rx = x ? *x : ignored;
    int& ry = y ? *y : ignored;
    int& sx = sourceX ? *sourceX : ignored;
    int& sy = sourceY ? *sourceY : ignored;
    int& w = width ? *width : ignored;
    int& h = height ? *height : ignored;
    // A negative source start is dealt with before the left edge, as it moves the target. With x
    // -5, source -2, width 20 and a left edge of 0, this step gives -3, 0 and 18, and the next
    // gives 0, 3 and 15.
    if (sourceX && sx < 0) {
        rx -= sx;
        w += sx;
        sx = 0;
    }
    if (sourceY && sy < 0) {
        ry -= sy;
        h += sy;
        sy = 0;
    }
    if (x && rx < left) {
        w -= left - rx;
        if (sourceX) sx += left - rx;
        rx = left;
    }
    if (y && ry < top) {
        h -= top - ry;
        if (sourceY) sy += top - ry;
        ry = top;
    }
    // Comes last, because the room to the right depends on the final x.
    if (width) w = std::min(w, right - rx);
    if (height) h = std::min(h, bottom - ry);
}

// The caller owns the returned rectangle. Null means that the stack sets no clip, even if
// SetClipRect has set one.
CQMRect* CQMDC::GetLocalClip() {
    const CQMRect* active = ActiveClip();
    if (!active) return nullptr;
    auto* local = new CQMRect(*active);
    if (m_pClip) {
        // The clip rectangle is in screen coordinates; the stack is in this context's.
        const CQMPoint screen = GetScreenOrigin();
        CQMRect clip(*m_pClip);
        clip.Translate(m_origin.x - screen.x, m_origin.y - screen.y);
        *local = local->IntersectWith(clip);
    }
    // Takes off the origin that PushClip added, so the result compares directly with a caller's
    // coordinates.
    local->Translate(-m_origin.x, -m_origin.y);
    return local;
}

CQMRect CQMDC::GetVisibleRect(const CQMRect& rect) {
    std::unique_ptr<CQMRect> clip(GetLocalClip());
    return clip ? rect.IntersectWith(*clip) : rect;
}

// Opens the canvas once and keeps it in m_pFetchedDC for later calls. With a surface attached the
// call is reported but still served. The result can be null, so callers test it.
HDC CQMDC::GetHDC() {
    if (m_pSurface) QMAssert("qmdc", 847, 1);
    if (!m_hDC) {
        // A context of no window draws on the screen, which the main window covers.
        m_pFetchedDC = m_pSurface ? platform::SurfaceCanvas::Open(m_pSurface)
                                  : platform::OpenWindowCanvas(m_hWnd ? m_hWnd : g_hMainWnd);
        m_hDC = m_pFetchedDC.get();
        if (m_hDC && !m_pSurface) m_hDC->SetTransparent(true);
    }
    return m_hDC;
}

void CQMDC::FillRect(COLORREF colour, int x, int y, int width, int height) {
    x += m_origin.x;
    y += m_origin.y;
    ClipToScreen(&x, &y, nullptr, nullptr, &width, &height);
    // Also drops the negative sizes that ClipToScreen leaves for a rectangle wholly outside.
    if (width < 1 || height < 1) return;
    if (platform::Surface* target = TargetSurface()) {
        const CQMRect screen = ScreenRect();
        const platform::Rect dst{std::max(x, 0), std::max(y, 0), std::min(x + width, screen.width),
                                 std::min(y + height, screen.height)};
        if (dst.left >= dst.right || dst.top >= dst.bottom) return;
        if (platform::DisplayResult r = target->Fill(&dst, ToRGB565(colour)); r != platform::DisplayResult::Ok)
            TraceFailure(u"ERROR Line = %d RES = %08X", 929, r);
        return;
    }
    if (HDC dc = GetHDC()) dc->FillRect(ToEdges(x, y, width, height), ToRGB565(colour));
}

// Each entry is a FillRect, which keeps to the clip; without a surface, an image or a device
// context to fill, assertLine is reported.
void CQMDC::FillList(COLORREF colour, const CRectList& list, int assertLine) {
    if (!TargetSurface() && !GetDIB() && !GetHDC()) {
        QMAssert("qmdc", assertLine, 1);
        return;
    }
    for (int i = 0; i < list.count; ++i) FillRect(colour, list.x[i], list.y[i], list.width[i], list.height[i]);
}

void CQMDC::FillRectList(COLORREF colour, const CRectList& list) { FillList(colour, list, 576); }

namespace {

// The part of entry whose source position (entry + offset) lies inside the source: not left of or
// above its (0, 0), not past its height, and not past its width when it has one (a width below 0
// means the source repeats sideways).
CQMRect CoveredPart(const CQMRect& entry, int dx, int dy, int sourceWidth, int sourceHeight) {
    // For an entry at x 0, 50 wide, with dx -10 and a source 30 wide, the source starts at -10:
    // covered moves to x 10 with width 40, then is cut to 30. The result can be empty.
    CQMRect covered = entry;
    const int sx = entry.x + dx;
    const int sy = entry.y + dy;
    if (sx < 0) {
        covered.x -= sx;
        covered.width += sx;
    }
    if (sy < 0) {
        covered.y -= sy;
        covered.height += sy;
    }
    // Uses covered.x after the shift above, so the width left is counted from the true source
    // start.
    if (sourceWidth >= 0) covered.width = std::min(covered.width, sourceWidth - (covered.x + dx));
    covered.height = std::min(covered.height, sourceHeight - (covered.y + dy));
    return covered;
}

}  // namespace

// Entries stay in this context's coordinates: FillRect, DrawColorMap and BltFrom add the origin.
template <class Draw>
void CQMDC::FillListAround(COLORREF colour, const CRectList& list, int dx, int dy, int sourceWidth, int sourceHeight,
                           int assertLine, Draw draw) {
    for (int i = 0; i < list.count; ++i) {
        const CQMRect entry = list.RectAtIndex(i);
        const CQMRect covered = CoveredPart(entry, dx, dy, sourceWidth, sourceHeight);
        // Starts as the whole entry and loses what was drawn, so the plain colour does not go over
        // the picture just put there.
        CRectList rest;
        rest.AddRect(&entry);
        if (!covered.IsEmpty()) {
            draw(covered);
            rest.Subtract(&covered);
        }
        FillList(colour, rest, assertLine);
    }
}

void CQMDC::FillRectListExceptColorMap(COLORREF colour, const CRectList& list, CColorMap* map, int dx, int dy) {
    if (!map) {
        FillRectList(colour, list);
        return;
    }
    // A width of -1 lets the map repeat sideways; only its row count limits the covered part.
    FillListAround(colour, list, dx, dy, -1, map->rowCount, 774, [&](const CQMRect& c) {
        DrawColorMap(map, c.x, c.y, c.x + dx, c.y + dy, c.width, c.height, 100);
    });
}

void CQMDC::FillRectListExceptImage(COLORREF colour, const CRectList& list, CDIBDC* image, int dx, int dy) {
    if (!image) {
        FillRectList(colour, list);
        return;
    }
    FillListAround(colour, list, dx, dy, image->m_width, image->m_height, 661, [&](const CQMRect& c) {
        BltFrom(c.x, c.y, image, c.x + dx, c.y + dy, c.width, c.height, 0);
    });
}

void CQMDC::DrawLine(COLORREF colour, int x1, int y1, int x2, int y2, int width) {
    // Straight lines become fills centred on the coordinate: width 3 at x 10 covers columns 9 to
    // 11. The larger end is exclusive, so y 5 to 9 fills rows 5 to 8.
    if (TargetSurface() && (x1 == x2 || y1 == y2)) {
        if (x1 == x2)
            FillRect(colour, x1 - width / 2, std::min(y1, y2), width, std::abs(y2 - y1));
        else
            FillRect(colour, std::min(x1, x2), y1 - width / 2, std::abs(x2 - x1), width);
        return;
    }
    HDC dc = GetHDC();
    if (!dc) return;
    SetColor(colour);
    // The device context takes screen coordinates, so the origin is added here; the fills above
    // leave that to FillRect.
    const int ox = m_origin.x;
    const int oy = m_origin.y;
    dc->DrawLine(x1 + ox, y1 + oy, x2 + ox, y2 + oy, width, ToRGB565(colour));
    dc->SetPixel(x2 + ox, y2 + oy, ToRGB565(m_textColor));
}

void CQMDC::DrawFrame(COLORREF colour, int x, int y, int width, int height) {
    // The last column and row inside the frame: x 10 and width 5 give 14.
    const int right = x + width - 1;
    const int bottom = y + height - 1;
    if (m_pSurface) {
        // Four strips one pixel thick; the corners are filled twice in the same colour.
        FillRect(colour, x, y, 1, height);
        FillRect(colour, x, y, width, 1);
        FillRect(colour, right, y, 1, height);
        FillRect(colour, x, bottom, width, 1);
        return;
    }
    DrawLine(colour, x, y, right, y, 1);
    DrawLine(colour, right, y, right, bottom, 1);
    DrawLine(colour, right, bottom, x, bottom, 1);
    DrawLine(colour, x, bottom, x, y, 1);
}
