/*
 * Owns the surface's pixels and moves them between a heap buffer, a bitmap for GDI drawing and a
 * display surface. m_pBits points at whichever memory is addressable now and is null while a
 * display surface is unlocked; GetPixelAddress then locks it on demand through LockBits. On a
 * display surface a lock and a device context exclude each other, so taking one gives up the
 * other. Pixel pointers therefore go stale after a first GetHDC, a release or a move, and locking
 * may also change m_stride. The clip helpers cut a destination and its source position together
 * before rows are addressed.
 */
#include "brevant/graphics/dibdc.h"

#include <algorithm>
#include <cstring>

#include "brevant/core/gcudisplay.h"
#include "common/qmassert.h"
#include "common/qmstring.h"

using platform::DisplayResult;

namespace {

// 5 becomes 8 and 4 stays 4. 0 stays 0, which is why the constructors raise the stride to at least
// 1.
int RoundUpTo4(int n) { return (n + 3) / 4 * 4; }

}  // namespace

CDIBDC::CDIBDC(int width, int height, int x, int y, int mode, std::uint32_t flags)
    : m_width(width), m_stride(RoundUpTo4(width)), m_height(height), m_posX(x), m_posY(y) {
    m_flags = flags;
    if (mode == 1) m_flags |= kKeptFlag;
    if (mode == 2) {
        m_flags &= ~0x400u;
        // Creation may replace m_stride with the surface's own row length. If it yields no
        // surface, the heap buffer below is used instead.
        if (g_pDisplay && g_pDisplay->GetDirectDraw())
            m_pSurface = g_pDisplay->CreateDIBSurface(nullptr, 0, 0, m_stride, height, &m_stride);
    }
    m_height = std::max(1, m_height);
    m_stride = std::max(1, m_stride);
    if (!m_pSurface) AllocPixels();
    // The clip rectangle is in screen coordinates and has the requested size, without the row
    // padding.
    const CQMRect area(x, y, width, height);
    SetClipRect(&area);
}

CDIBDC::CDIBDC(int width, int height)
    : m_width(width), m_stride(std::max(1, RoundUpTo4(width))), m_height(std::max(1, height)) {
    AllocPixels();
}

// The unlock has to happen while m_pSurface still holds the surface.
CDIBDC::~CDIBDC() { ReleaseDCAndUnlock(); }

void CDIBDC::PlaceAt(int x, int y) {
    m_posX = x;
    m_posY = y;
    const CQMRect area(x, y, m_width, m_height);
    SetClipRect(&area);
}

void CDIBDC::AllocPixels() {
    // Contents are undefined until drawn.
    m_pHeapBits.reset(new std::uint16_t[static_cast<std::size_t>(m_stride) * m_height]);
    m_pBits = m_pHeapBits.get();
}

// One byte per pixel with the same stride as the pixels. The bytes are undefined until written.
void CDIBDC::AllocAlpha() {
    m_pAlphaBuffer.reset(new std::uint8_t[static_cast<std::size_t>(m_stride) * m_height]);
    m_pAlpha = m_pAlphaBuffer.get();
}

void CDIBDC::FillAlpha(std::uint8_t value) {
    if (!m_pAlpha) AllocAlpha();
    std::memset(m_pAlpha, value, static_cast<std::size_t>(m_stride) * m_height);
}

// Returns null without a plane. Columns up to the stride are accepted, so padding can be
// addressed.
std::uint8_t* CDIBDC::GetAlphaAddress(int x, int y) {
    if (!m_pAlpha) return nullptr;
    if (x < 0 || x >= m_stride || y < 0 || y >= m_height) QMAssert("dibdc", __LINE__, 1);
    return m_pAlpha + static_cast<std::ptrdiff_t>(m_stride) * y + x;
}

// The surface is handed out unlocked and without an open device context. The pointer stays owned
// by this object.
platform::Surface* CDIBDC::GetSurface() {
    if (!m_pSurface) return nullptr;
    ReleaseDCAndUnlock();
    return m_pSurface.get();
}

// Does nothing for system memory, whose bits and device context stay valid together. For a
// surface, a non-null m_pBits means it is locked, so it must be cleared along with the unlock.
void CDIBDC::ReleaseDCAndUnlock() {
    if (!m_pSurface) return;
    m_pFetchedDC.reset();
    if (m_pBits) m_pSurface->Unlock();
    m_hDC = nullptr;
    m_pBits = nullptr;
}

HDC CDIBDC::GetHDC() {
    if (m_hDC) return m_hDC;
    if (m_pSurface) {
        // The lock is given up before a canvas is opened on the same surface.
        if (m_pBits) {
            m_pSurface->Unlock();
            m_pBits = nullptr;
        }
        m_pFetchedDC = platform::SurfaceCanvas::Open(m_pSurface);
    } else {
        // The first device context moves the pixels into the bitmap GDI draws on.
        const std::size_t count = static_cast<std::size_t>(m_stride) * m_height;
        m_pSectionBits.reset(new std::uint16_t[count]);
        std::memcpy(m_pSectionBits.get(), m_pHeapBits.get(), count * sizeof(std::uint16_t));
        // Freed only after the copy; pixel pointers fetched earlier are invalid from here on. The
        // canvas draws straight on m_pBits, so direct pixel writes and GDI output meet in the same
        // memory.
        m_pHeapBits.reset();
        m_pBits = m_pSectionBits.get();
        m_pFetchedDC = std::make_unique<platform::Canvas>(platform::PixelRows{m_pBits, m_stride, m_stride, m_height});
    }
    // If no canvas was opened, m_hDC stays null and the next call tries again.
    m_hDC = m_pFetchedDC.get();
    if (m_hDC) m_hDC->SetTransparent(true);
    return m_hDC;
}

// Returns at once when the bits are already addressable. Otherwise it closes the device context,
// locks the surface and retries once on failure, restoring the primary surface before this one if
// the surface was lost. Returns null when both attempts fail.
std::uint16_t* CDIBDC::LockBits() {
    if (m_pBits || !m_pSurface) return m_pBits;
    m_pFetchedDC.reset();
    m_hDC = nullptr;
    CQMString warning;
    warning.Format(u"WARNING: Locking Video mem %dx%d\r\n", m_stride, m_height);
    QMTrace(static_cast<const char16_t*>(warning));
    platform::Surface::Bits bits;
    DisplayResult r = m_pSurface->Lock(bits);
    if (r != DisplayResult::Ok) {
        QMTrace(u"Lock Surface Failed Bits");
        if (r == DisplayResult::SurfaceLost) {
            if (g_pDisplay && g_pDisplay->GetPrimary()) g_pDisplay->GetPrimary()->Restore();
            m_pSurface->Restore();
        }
        r = m_pSurface->Lock(bits);
    }
    if (r == DisplayResult::Ok) {
        m_pBits = reinterpret_cast<std::uint16_t*>(bits.pBits);
        // The pitch is in bytes and a pixel takes two: 1280 bytes make a stride of 640. Code that
        // computes sizes from m_stride must lock first.
        m_stride = bits.pitch / 2;
    }
    if (!m_pBits) QMAssert("dibdc", __LINE__, 1);
    return m_pBits;
}

std::uint16_t* CDIBDC::GetPixelAddress(int x, int y) {
    // Locking comes before the arithmetic because it may change m_stride.
    if (!m_pBits) LockBits();
    if (!m_pBits) return nullptr;  // a surface that cannot be locked is not drawn on
    if (x < 0 || x >= m_stride || y < 0 || y >= m_height) QMAssert("dibdc", __LINE__, 1);
    return m_pBits + static_cast<std::ptrdiff_t>(m_stride) * y + x;
}

void CDIBDC::MoveToVideoMemory() {
    // Pixels GDI draws on stay where GDI has them.
    if (m_pSurface || m_pSectionBits || !g_pDisplay) return;
    const CImagePixels image{m_pBits, m_stride, m_height};
    int pitch = m_stride;
    std::shared_ptr<platform::Surface> surface = g_pDisplay->CreateDIBSurface(&image, 0, 0, m_width, m_height, &pitch);
    // On failure nothing has been changed and the heap pixels remain in use.
    if (!surface) return;
    m_pSurface = std::move(surface);
    m_stride = pitch;
    m_pHeapBits.reset();
    // A null m_pBits makes the next pixel access lock the new surface. The alpha plane is dropped
    // as well, not carried over.
    m_pBits = nullptr;
    m_pAlphaBuffer.reset();
    m_pAlpha = nullptr;
}

void CDIBDC::MoveToSystemMemory() {
    if (!m_pSurface) return;
    ReleaseDCAndUnlock();
    std::unique_ptr<std::uint16_t[]> heap(new std::uint16_t[static_cast<std::size_t>(m_stride) * m_height]);
    platform::Surface::Bits bits;
    // The surface is locked directly, so m_pBits stays null until the copy is complete. On failure
    // the pixels remain in video memory.
    if (m_pSurface->Lock(bits) != DisplayResult::Ok) {
        QMAssert("dibdc", __LINE__, 1);
        return;
    }
    const int width = std::min(m_width, m_pSurface->Width());
    // Rows are copied one by one because the surface pitch and m_stride can differ. Padding is not
    // copied and stays undefined.
    for (int row = 0; row < std::min(m_height, m_pSurface->Height()); ++row)
        std::memcpy(heap.get() + static_cast<std::size_t>(row) * m_stride, bits.pBits + static_cast<std::size_t>(row) * (bits.pitch & ~1),
                    static_cast<std::size_t>(width) * 2);
    m_pSurface->Unlock();
    m_pSurface.reset();
    m_pHeapBits = std::move(heap);
    m_pBits = m_pHeapBits.get();
}

bool CDIBDC::IsVisible(CQMRect rect) {
    if (!m_pClip) return true;
    // m_pClip is in screen coordinates, so the rectangle is moved there first. Without a clip
    // everything counts as visible.
    rect.Translate(m_posX + m_origin.x, m_posY + m_origin.y);
    return rect.Intersects(m_pClip.get());
}

// The result is in surface coordinates. A local clip, relative to the origin, takes precedence
// over m_pClip. For a 200 x 100 surface at (100, 50), a screen clip at (150, 60) of 300 x 300
// gives (50, 10) with size 150 x 90.
CQMRect CDIBDC::GetDrawableRect() {
    const CQMRect whole(0, 0, m_width, m_height);
    if (std::unique_ptr<CQMRect> local{GetLocalClip()}) {
        local->Translate(m_origin.x, m_origin.y);
        return whole.IntersectWith(*local);
    }
    if (m_pClip) {
        CQMRect clip(*m_pClip);
        clip.Translate(-m_posX, -m_posY);
        return whole.IntersectWith(clip);
    }
    return whole;
}

std::unique_ptr<CDIBDC> CDIBDC::Clone(int flags) {
    const std::uint32_t kept = flags == -1 ? m_flags : static_cast<std::uint32_t>(flags);
    auto copy = std::make_unique<CDIBDC>(m_width, m_height, 0, 0, 0, kept);
    copy->BltFrom(0, 0, this, 0, 0, m_width, m_height, 0);
    return copy;
}

std::unique_ptr<CDIBDC> CDIBDC::CopyRect(const CQMRect& rect) {
    auto copy = std::make_unique<CDIBDC>(rect.width, rect.height, 0, 0, 0, 0);
    copy->BltFrom(0, 0, this, rect.x, rect.y, rect.width, rect.height, 0);
    return copy;
}

// Takes ownership: rect is deleted on return, so pass a fresh heap object and do not use it
// afterwards.
void CDIBDC::AddChangedRect(CQMRect* rect) {
    std::unique_ptr<CQMRect> owned(rect);
    if (!m_pChangedRects) m_pChangedRects = std::make_unique<CRectList>();
    if (owned) m_pChangedRects->AddRect(owned.get());
}

void CDIBDC::ClearChangedRects() {
    if (m_pChangedRects) m_pChangedRects->RemoveAll();
}

bool CDIBDC::ClipToImage(const CDIBDC* dib, int& x, int& y, int& w, int& h, int& sx, int& sy, const CDIBDC* source) {
    // Cuts one rectangle to a size and shifts its partner equally: px -5, qx 0, w 20 become 0, 5
    // and 15.
    auto clip = [&w, &h](int& px, int& py, int& qx, int& qy, int width, int height) {
        if (px < 0) {
            w += px;
            qx -= px;
            px = 0;
        }
        if (py < 0) {
            h += py;
            qy -= py;
            py = 0;
        }
        w = std::min(w, width - px);
        h = std::min(h, height - py);
        return w >= 1 && h >= 1;
    };
    if (!clip(x, y, sx, sy, dib->m_width, dib->m_height)) return false;
    // The roles swap here: the source is cut and the destination moves along. Both share w and h,
    // so the first cut still holds.
    return !source || clip(sx, sy, x, y, source->m_width, source->m_height);
}

void CDIBDC::Fill16(std::uint32_t value, std::uint16_t* dest, int count) {
    if (count <= 0) return;
    const auto pixel = static_cast<std::uint16_t>(value);
    // Puts the pixel in both halves: 0x1234 becomes 0x12341234. After one pixel for alignment,
    // blocks of 8 follow, then the rest: 21 pixels from an unaligned start go as 1, 16 and 4.
    const std::uint32_t pair = pixel * 0x10001u;
    if (reinterpret_cast<std::uintptr_t>(dest) % 4 != 0) {
        *dest++ = pixel;
        if (--count == 0) return;
    }
    for (; count >= 8; count -= 8, dest += 8) {
        const std::uint32_t words[4] = {pair, pair, pair, pair};
        std::memcpy(dest, words, sizeof words);
    }
    while (count-- > 0) *dest++ = pixel;
}

void CDIBDC::BuildQuarterCircle(std::vector<CQMPoint>& points, int r, bool onePerRow) {
    points.clear();
    points.push_back({0, r});
    if (r < 0) return;
    // e is the circle error (x+1)² + (y-1)² - r² of the diagonal neighbour. Negative means that
    // neighbour lies inside, so the step goes right; positive means outside, so it goes down; a
    // near tie also takes the other step.
    int x = 0, y = r, e = 2 - 2 * r;
    for (;;) {
        const int y0 = y;
        if (e < 0) {
            ++x;
            if (2 * (e + y) - 1 >= 1) {
                --y;
                e += 2 * (x - y + 1);
            } else {
                e += 2 * x + 1;
            }
        } else if (e > 0) {
            --y;
            if (2 * (e - x) - 1 < 1) {
                ++x;
                e += 2 * (x - y + 1);
            } else {
                e += 1 - 2 * y;
            }
        } else {
            ++x;
            --y;
            e += 2 * (x - y + 1);
        }
        if (y < 0) return;
        // A step within the same row replaces the previous point by the wider one, leaving r + 1
        // points. Radius 4 gives (1,4), (3,3), (3,2), (4,1), (4,0).
        if (onePerRow && y == y0) points.pop_back();
        points.push_back({x, y});
    }
}

void CDIBDC::InsetCornerPoints(std::vector<CQMPoint>& points) {
    for (CQMPoint& p : points) {
        if (p.y <= p.x)
            --p.x;
        else
            --p.y;
    }
    // Neighbouring points can fall together after the move: (1,3) and (2,2) both become (1,2).
    points.erase(std::unique(points.begin(), points.end(), [](const CQMPoint& a, const CQMPoint& b) {
                     return a.x == b.x && a.y == b.y;
                 }),
                 points.end());
}

// Intended to follow ClipToImage: it only shrinks the rectangle, so the earlier bounds still hold.
// With the drawable area starting at 10, x 4 and w 20 become 10 and 14, and sx grows by 6. On
// false the arguments may already have been changed.
bool CDIBDC::ClipToDrawable(int& x, int& y, int& w, int& h, int& sx, int& sy) {
    const CQMRect r = GetDrawableRect();
    if (x < r.x) {
        w -= r.x - x;
        sx += r.x - x;
        x = r.x;
    }
    if (y < r.y) {
        h -= r.y - y;
        sy += r.y - y;
        y = r.y;
    }
    w = std::min(w, r.x + r.width - x);
    h = std::min(h, r.y + r.height - y);
    return w >= 1 && h >= 1;
}
