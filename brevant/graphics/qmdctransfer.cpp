// The drawing context's image transfer: pixels between the display and off-screen images, by
// the display's blitter where both sides have surfaces and through the device context otherwise.
#include <algorithm>
#include <memory>

#include "brevant/core/gcudisplay.h"
#include "brevant/core/perftimer.h"
#include "brevant/graphics/colormap.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/graphics/spanlist.h"
#include "common/qmassert.h"
#include "common/qmstring.h"

using platform::DisplayResult;

namespace {

platform::Rect Edges(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

platform::Rect Edges(const CQMRect& r) { return Edges(r.x, r.y, r.width, r.height); }

// A long stretch overwhelms the controller while it scales the screen: it goes in strips of at
// most this many source columns.
constexpr int kStripColumns = 249;

// Between one and two full strips the rest is halved, so no thin sliver is left at the end: 300
// columns go as 150 and 150, where 249 would leave 51. From 497 on, a full strip still leaves at
// least 248.
int StripWidth(int columnsLeft) {
    if (columnsLeft <= kStripColumns) return columnsLeft;
    if (columnsLeft < 2 * kStripColumns - 1) return columnsLeft / 2;
    return kStripColumns;
}

bool SplitsStretches() { return g_pDisplay && g_pDisplay->GetScalingState() != 0; }

}  // namespace

void CQMDC::DrawImage(CDIBDC* image, int x, int y) {
    if (image) BltFrom(x, y, image, 0, 0, image->m_width, image->m_height, 0);
}

// What lies outside the screen, the clip or the image's right and bottom is cut off first. Then
// one of three routes carries the pixels: surface to surface, a second context for an image
// without a surface, or the device context.
void CQMDC::BltFrom(int x, int y, CDIBDC* image, int sx, int sy, int width, int height, int flags) {
    if (!image || width < 1 || height < 1) return;
    x += m_origin.x;
    y += m_origin.y;
    ClipToScreen(&x, &y, &sx, &sy, &width, &height);
    width = std::min(width, image->m_width - sx);
    height = std::min(height, image->m_height - sy);
    if (width < 1 || height < 1) return;

    platform::Surface* source = image->GetSurface();
    // An attached surface is the target in any case; the primary surface is considered only when
    // the image has a surface to blit from. An image without one, on a context with nothing
    // attached, thus falls through to the device context.
    platform::Surface* target = m_pSurface ? m_pSurface.get() : source ? TargetSurface() : nullptr;
    if (target && source) {
        if (source->IsLost()) source->Restore();
        const platform::Rect dst = Edges(x, y, width, height);
        const platform::Rect src = Edges(sx, sy, width, height);
        if (DisplayResult r = target->Blt(&dst, *source, &src); r != DisplayResult::Ok)
            TraceFailure(u"ERROR Line = %d RES = %08X", 1861, r);
        return;
    }
    if (target) {
        // The image is in system memory: the main window's device context takes it.
        CQMDC window;
        // x and y have the origin added and are clipped by now, so the second context is handed
        // screen coordinates.
        window.BltFrom(x, y, image, sx, sy, width, height, flags);
        return;
    }
    HDC dc = GetHDC();
    if (!dc) {
        QMAssert("qmdc", 1877, 1);
        return;
    }
    if (std::uint16_t* bits = image->LockBits()) {
        platform::Canvas pixels({bits, image->m_stride, image->m_stride, image->m_height});
        dc->CopyFrom(x, y, width, height, pixels, sx, sy);
    } else if (HDC imageDC = image->GetHDC()) {
        dc->CopyFrom(x, y, width, height, *imageDC, sx, sy);
    }
}

// The area under the image is read off the target, the spans are drawn onto that copy and the
// whole rectangle goes back. Both transfers add the origin themselves, so x and y stay in this
// context's coordinates.
void CQMDC::BltSpans(CDIBDC* image, int x, int y, int sx, int sy, const CSpanList& spans) {
    if (!image) return;
    CDIBDC area(image->m_width, image->m_height);
    CopyAreaToImage(&area, x, y, 0, 0, area.m_width, area.m_height);
    area.BltSpans(image, 0, 0, sx, sy, spans);
    DrawImage(&area, x, y);
}

// The background has to be read before the fill, because the whole rectangle is written back,
// including the corner pixels outside the rounding.
void CQMDC::FillRoundRect(COLORREF colour, int x, int y, int width, int height, int radius, int flags) {
    if (width < 1 || height < 1) return;
    CDIBDC area(width, height);
    CopyAreaTo(&area, x, y);
    area.FillRoundRect(colour, 0, 0, width, height, radius, flags);
    DrawImage(&area, x, y);
}

void CQMDC::DrawColorMap(CColorMap* map, int x, int y, int sx, int sy, int width, int height, int opacity) {
    if (!map) return;
    if (map->IsSolid()) {
        FillRect(map->colour0, x, y, width, height);
        return;
    }
    x += m_origin.x;
    y += m_origin.y;
    // x and y are screen coordinates here, so the clip is moved by the origin to match. A cut at
    // the left or top moves the source along: x 10 against a clip starting at 14 gives x 14, sx 4
    // higher and width 4 less.
    if (std::unique_ptr<CQMRect> clip{GetLocalClip()}) {
        clip->Translate(m_origin.x, m_origin.y);
        if (x < clip->x) {
            sx += clip->x - x;
            width -= clip->x - x;
            x = clip->x;
        }
        if (y < clip->y) {
            sy += clip->y - y;
            height -= clip->y - y;
            y = clip->y;
        }
        width = std::min(width, clip->x + clip->width - x);
        height = std::min(height, clip->y + clip->height - y);
    }
    if (width < 1 || height < 1) return;
    // Rows above the map's first are skipped: sy -3 with height 10 becomes sy 0, y 3 further down
    // and height 7.
    if (sy < 0) {
        y -= sy;
        height += sy;
        sy = 0;
    }
    // Back to this context's coordinates for the copies below, which add the origin again.
    x -= m_origin.x;
    y -= m_origin.y;
    if (m_pSurface && map->stripImage) {
        CDIBDC* strip = map->stripImage;
        // The strip is repeated across the width, from its column 0 each time: width 100 over a
        // strip of 32 gives pieces of 32, 32, 32 and 4. The loop advances by the piece drawn, so
        // it relies on a strip at least one pixel wide.
        for (int done = 0; done < width;) {
            const int piece = std::min(strip->m_width, width - done);
            BltFrom(x + done, y, strip, 0, sy, piece, height, 0);
            done += piece;
        }
        return;
    }
    height = std::min(height, map->rowCount - sy);
    if (height < 1) return;
    CDIBDC area(width, height);
    // Below full opacity the map is mixed with what is already there, so the area starts as a copy
    // of it; at 100 that read is saved.
    if (opacity < 100) CopyAreaTo(&area, x, y);
    area.DrawColorMap(map, 0, 0, sx, sy, width, height, opacity);
    BltFrom(x, y, &area, 0, 0, width, height, 0);
}

void CQMDC::CopyAreaTo(CDIBDC* image, int x, int y) {
    if (!image) return;
    if (CDIBDC* self = GetDIB()) {
        image->BltFrom(0, 0, self, x + m_origin.x, y + m_origin.y, image->m_stride, image->m_height, 0);
        return;
    }
    if (TargetSurface() && image->GetSurface()) {
        // x and y go on without the origin, as CopyAreaToImage adds it; the other two routes here
        // bypass that method and add it themselves.
        CopyAreaToImage(image, x, y, 0, 0, image->m_stride, image->m_height);
        return;
    }
    HDC dc = GetHDC();
    if (!dc) {
        QMAssert("qmdc", 1956, 1);
        return;
    }
    if (HDC imageDC = image->GetHDC())
        imageDC->CopyFrom(0, 0, image->m_stride, image->m_height, *dc, x + m_origin.x, y + m_origin.y);
}

void CQMDC::CopyAreaToImage(CDIBDC* image, int x, int y, int ix, int iy, int width, int height) {
    if (!image) return;
    x += m_origin.x;
    y += m_origin.y;
    if (CDIBDC* self = GetDIB()) {
        image->BltFrom(ix, iy, self, x, y, width, height, 0);
        return;
    }
    // Moves a negative start to 0 and takes the other side along: x -5, ix 0 and width 20 become x
    // 0, ix 5 and width 15. Each axis needs it both ways, since either the screen or the image
    // position may be negative. Image pixels whose source lies off the screen keep what they held.
    const auto cut = [](int& a, int& b, int& size) {
        if (a < 0) {
            b -= a;
            size += a;
            a = 0;
        }
    };
    cut(x, ix, width);
    cut(ix, x, width);
    cut(y, iy, height);
    cut(iy, y, height);
    const CQMRect screen = ScreenRect();
    width = std::min({width, screen.width - x, image->m_width - ix});
    height = std::min({height, screen.height - y, image->m_height - iy});
    if (width < 1 || height < 1) return;
    platform::Surface* source = TargetSurface();
    if (platform::Surface* dest = image->GetSurface(); source && dest) {
        const platform::Rect to = Edges(ix, iy, width, height);
        const platform::Rect from = Edges(x, y, width, height);
        dest->Blt(&to, *source, &from);
        return;
    }
    HDC dc = GetHDC();
    if (!dc) {
        QMAssert("qmdc", 2033, 1);
        return;
    }
    if (HDC imageDC = image->GetHDC()) imageDC->CopyFrom(ix, iy, width, height, *dc, x, y);
}

void CQMDC::CopyRectFrom(int x, int y, CQMDC* source, int sx, int sy, int width, int height, CDIBDC* temp) {
    if (!source) return;
    x += m_origin.x;
    y += m_origin.y;
    const CQMPoint from = source->GetOrigin();
    sx += from.x;
    sy += from.y;
    // Twice over: a cut on one side can push the other below 0.
    for (int pass = 0; pass < 2; ++pass) {
        // A negative start on one side moves the other by the same amount, which keeps the pixels
        // paired: sx -4, x 10 and width 30 become sx 0, x 14 and width 26.
        for (auto [a, b] : {std::pair{&sx, &x}, std::pair{&x, &sx}}) {
            if (*a < 0) {
                *b -= *a;
                width += *a;
                *a = 0;
            }
        }
        for (auto [a, b] : {std::pair{&sy, &y}, std::pair{&y, &sy}}) {
            if (*a < 0) {
                *b -= *a;
                height += *a;
                *a = 0;
            }
        }
    }
    const CQMRect screen = ScreenRect();
    width = std::min({width, screen.width - sx, screen.width - x});
    height = std::min({height, screen.height - sy, screen.height - y});
    if (width < 1 || height < 1) return;

    if (!m_pSurface) {
        HDC sourceDC = source->GetHDC();
        HDC dc = GetHDC();
        if (!dc) {
            QMAssert("qmdc", 1629, 1);
            return;
        }
        if (sourceDC) dc->CopyFrom(x, y, width, height, *sourceDC, sx, sy);
        return;
    }
    if (m_pSurface->IsLost()) m_pSurface->Restore();
    const platform::Rect dst = Edges(x, y, width, height);
    const platform::Rect src = Edges(sx, sy, width, height);
    platform::Surface* between = temp ? temp->GetSurface() : nullptr;
    // The size test uses the width and height left after the cuts, so a temporary image smaller
    // than the request can still serve. When there is none that fits, the surface is blitted onto
    // itself in one go.
    if (between && temp->m_width >= width && temp->m_height >= height) {
        const platform::Rect corner = Edges(0, 0, width, height);
        between->Blt(&corner, *m_pSurface, &src);
        m_pSurface->Blt(&dst, *between, &corner);
        return;
    }
    if (DisplayResult r = m_pSurface->Blt(&dst, *m_pSurface, &src); r != DisplayResult::Ok)
        TraceFailure(u"ERROR Line = %d RES = %08X", 1618, r);
}

// Moves pixels and nothing else: the part uncovered keeps its old content for the caller to
// repaint. With dy -10 that is the bottom 10 rows of the area.
void CQMDC::ScrollRect(int x, int y, int width, int height, int dx, int dy) {
    CopyRectFrom(x + dx, y + dy, this, x, y, width, height, nullptr);
}

int CQMDC::StretchBltSurface(CDIBDC* image, CQMRect dst, CQMRect src) {
    if (!image) return 0;
    if (src.IsEmpty() || dst.IsEmpty()) return 1;
    // Equal sizes need no scaling and take the plain copy. This must come before the Translate
    // below, because BltFrom adds the origin itself.
    if (dst.width == src.width && dst.height == src.height) {
        BltFrom(dst.x, dst.y, image, src.x, src.y, src.width, src.height, 0);
        return 1;
    }
    dst.Translate(m_origin.x, m_origin.y);
    if (CDIBDC* self = GetDIB()) CDIBDC::ClipScaledRects(self, image, dst, src);
    // The controller reads no further than the second-last column and row of the image.
    if (src.x < 0) {
        src.width += src.x;
        src.x = 0;
    }
    if (src.y < 0) {
        src.height += src.y;
        src.y = 0;
    }
    src.width = std::min(src.width, image->m_stride - 1 - src.x);
    src.height = std::min(src.height, image->m_height - 1 - src.y);
    platform::Surface* source = image->GetSurface();
    platform::Surface* target = TargetSurface();
    if (!source || !target) return 0;
    if (src.IsEmpty() || dst.IsEmpty()) return 1;
    if (!SplitsStretches()) {
        const platform::Rect to = Edges(dst), from = Edges(src);
        return target->Blt(&to, *source, &from) == DisplayResult::Ok ? 1 : 0;
    }
    // BreakOffLeft shrinks both rectangles as the loop runs, so the scale is taken from the widths
    // kept here.
    const int sourceWidth = src.width, destWidth = dst.width;
    while (src.width > 0) {
        const int strip = StripWidth(src.width);
        // The last strip takes whatever target width remains, which absorbs the rounding: 600
        // columns onto 1000 go as 249, 175 and 176 source columns onto 415, 291 and 294.
        const int destStrip = strip == src.width ? dst.width : strip * destWidth / sourceWidth;
        const platform::Rect from = Edges(src.BreakOffLeft(strip, 0));
        const platform::Rect to = Edges(dst.BreakOffLeft(destStrip, 0));
        CPerfTimer stopwatch;
        stopwatch.Start();
        if (target->Blt(&to, *source, &from) != DisplayResult::Ok) return 0;
        if (const std::uint32_t ms = stopwatch.ElapsedMs(); ms > 10) {
            CQMString text;
            text.Format(u"BLT: %d,%d %d\r\n", strip, from.Height(), static_cast<int>(ms));
            QMTrace(static_cast<const char16_t*>(text));
        }
    }
    return 1;
}

// Only the low byte of alpha counts, so 256 acts like 0 and draws nothing. The result is 1 when
// done or when nothing is left to draw, 0 when a surface is missing or the alpha blit failed.
int CQMDC::AlphaBltFrom(CDIBDC* image, int sx, int sy, int dx, int dy, int width, int height, int alpha) {
    if (!image || (alpha & 0xFF) == 0) return 1;
    if ((alpha & 0xFF) == 255) {
        // The origin is taken off because dx and dy are screen coordinates and BltFrom adds it
        // again.
        BltFrom(dx - m_origin.x, dy - m_origin.y, image, sx, sy, width, height, 0);
        return 1;
    }
    if (!CDIBDC::ClipToImage(image, sx, sy, width, height, dx, dy, nullptr)) return 1;
    platform::Surface* target = GetSurface();
    platform::Surface* source = image->GetSurface();
    if (!target || !source) return 0;
    const platform::Rect to = Edges(dx, dy, width, height);
    const platform::Rect from = Edges(sx, sy, width, height);
    return target->AlphaBlt(&to, *source, &from, static_cast<std::uint8_t>(alpha)) == DisplayResult::Ok ? 1 : 0;
}
