// How the video window's pictures reach its frame surface and the screen: scaled in software by
// nearest pixel, or kept at their own size and stretched by the display hardware; the drag box
// highlighted; child windows composed over the picture off screen.
#include <algorithm>
#include <cstring>

#include "brevant/core/gcudisplay.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/pixel565.h"
#include "brevant/pages/video/recorderwnd.h"
#include "brevant/pages/video/videownd.h"
#include "common/qmassert.h"

namespace {

constexpr int kStraightStretchWidth = 250;
constexpr int kVideoMemory = 2;

// A display surface of the size in the slot, reused while the size stays.
CDIBDC* DisplaySurface(std::unique_ptr<CDIBDC>& slot, int width, int height) {
    if (slot && slot->m_width == width && slot->m_height == height) return slot.get();
    slot = std::make_unique<CDIBDC>(width, height, 0, 0, kVideoMemory, 0);
    return slot.get();
}

// Must allow source and destination to be the same memory, hence memmove: ShowDragBox may pass the
// frame's own pixels. It goes row by row because the two strides can differ.
void CopyRows(const std::uint16_t* pixels, int stride, CDIBDC* frame, int width, int height) {
    for (int y = 0; y < height; ++y)
        std::memmove(frame->GetPixelAddress(0, y), pixels + static_cast<std::ptrdiff_t>(y) * stride,
                    static_cast<std::size_t>(width) * sizeof(std::uint16_t));
}

}  // namespace

// Returns the frame if it already has the size, else replaces it, which loses the old picture and
// makes earlier pointers to it invalid. During a locked decode it is not replaced, so callers must
// expect null.
CDIBDC* CVideoWnd::GetFrameSurface(int width, int height) {
    if (m_pFrame && m_pFrame->m_width == width && m_pFrame->m_height == height) return m_pFrame.get();
    if (m_bDecodeLock || width <= 0 || height <= 0) return nullptr;
    m_pFrame = std::make_unique<CDIBDC>(width, height);
    return m_pFrame.get();
}

std::unique_ptr<CDIBDC> CVideoWnd::TakeStill() {
    if (!m_bStillReceived) return nullptr;
    // The caller becomes the owner and the window is left without a frame, so the drawing methods
    // do nothing with it until a new one is made.
    return std::move(m_pFrame);
}

void CVideoWnd::ClearFrame() {
    if (m_pFrame) m_pFrame->FillRect(0, 0, 0, m_pFrame->m_width, m_pFrame->m_height);
}

// Fills only the frame, scaled to the window's size; the screen changes when the frame is next
// drawn.
void CVideoWnd::ShowImage(CDIBDC* picture) {
    if (!picture) return;
    CDIBDC* frame = GetFrameSurface(m_width, m_height);
    if (!frame) return;
    CDIBDC::StretchBlt({0, 0, picture->m_width, picture->m_height}, {0, 0, frame->m_width, frame->m_height}, picture,
                       frame);
}

void CVideoWnd::ScrollBy(int delta) {
    m_nScrollPos += delta;
    if (m_nScrollPos < 0 || m_nScrollPos >= m_nScrollRange || !IsShown()) {
        // The inner max keeps the upper bound from falling below 0 when the range is 0, which
        // std::clamp does not allow.
        m_nScrollPos = std::clamp(m_nScrollPos, 0, std::max(m_nScrollRange - 1, 0));
        return;
    }
    if (!m_pFrame) return;
    CQMDC dc(this);
    // No more columns than lie right of the scroll position: with no border, a window of 320, rows
    // of 640 and a position of 400, 240 are copied.
    const int width = std::min(m_width - 2 * m_nBorder, m_pFrame->GetRowPixels() - m_nScrollPos);
    dc.BltFrom(m_nBorder, m_nBorder, m_pFrame.get(), m_nScrollPos, 0, width, m_pFrame->m_height, 0);
}

void CVideoWnd::Highlight(std::uint16_t* pixels, int width, int height, int stride) const {
    // The box is in window units and is converted to the picture's: in a window 320 wide, a centre
    // of 160 and half width of 40 light columns 240 to 400 of a picture 640 wide. Clamping keeps a
    // box that reaches over the edge inside the pixels.
    const int x0 = std::clamp((m_drag.cx - m_drag.hw) * width / m_width, 0, width - 1);
    const int x1 = std::clamp((m_drag.cx + m_drag.hw) * width / m_width, 0, width - 1);
    const int y0 = std::clamp((m_drag.cy - m_drag.hh) * height / m_height, 0, height - 1);
    const int y1 = std::clamp((m_drag.cy + m_drag.hh) * height / m_height, 0, height - 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            std::uint16_t& p = pixels[static_cast<std::ptrdiff_t>(y) * stride + x];
            // Green is doubled up to its 6-bit limit, so 20 becomes 40 and 40 becomes 63; red and
            // blue stay.
            const int green = std::min(((p >> 5) & 63) * 2, 63);
            p = static_cast<std::uint16_t>((p & ~(63 << 5)) | (green << 5));
        }
}

// The drag box is lit where the frame is drawn, so that the frame itself keeps the picture as
// it came (a still taken from it has no box) and the box is lit once.
void CVideoWnd::ShowPicture(CQMDC* dc, const std::uint16_t* pixels, int width, int height, int stride) {
    if (IsBlocked() || !IsShown() || !m_bDecodeEnabled || !pixels || width <= 0 || height <= 0) return;
    CDIBDC* frame = GetFrameSurface(m_width, m_height);
    if (!frame) return;
    // Compared with the row length, since that is also the number of columns ScaleIntoFrame fills.
    if (width == frame->GetRowPixels() && height == frame->m_height)
        CopyRows(pixels, stride, frame, width, height);
    else
        ScaleIntoFrame(pixels, width, height, stride);
    // The recorder gets the frame itself before it is drawn, unlike the drag box, which is lit in
    // a copy.
    if (m_pRecorder) m_pRecorder->DrawFrameOverlay(frame);
    DrawFrame(dc, 0, 0, frame->m_width, frame->m_height);
    // Last, because drawing the frame may have covered windows that lie above this one.
    PaintWindowsAbove(dc);
}

// Each frame row costs one pass without divisions: the source column and row step by the
// quotient, and the carried remainder adds one more now and then.
void CVideoWnd::ScaleIntoFrame(const std::uint16_t* pixels, int width, int height, int stride) {
    CDIBDC* frame = m_pFrame.get();
    const int columns = frame->GetRowPixels(), rows = frame->m_height;
    // From 320 to 240 columns the step is 1 and the rest 80: the carry reaches 240 after three
    // pixels, so source columns 0, 1, 2, 4 are taken. From 2 to 4 columns the step is 0 and the
    // rest 2, giving 0, 0, 1, 1.
    const int stepX = width / columns, restX = width % columns;
    const int stepY = height / rows, restY = height % rows;
    int sy = 0, carryY = 0;
    for (int y = 0; y < rows; ++y) {
        const std::uint16_t* from = pixels + static_cast<std::ptrdiff_t>(std::min(sy, height - 1)) * stride;
        std::uint16_t* to = frame->GetPixelAddress(0, y);
        int sx = 0, carryX = 0;
        for (int x = 0; x < columns; ++x) {
            if (sx < 0) QMAssert("videownd", 820, 1);
            if (sx >= width) QMAssert("videownd", 821, 1);
            to[x] = from[std::clamp(sx, 0, width - 1)];
            sx += stepX;
            carryX += restX;
            if (carryX >= columns) {
                carryX -= columns;
                ++sx;
            }
        }
        sy += stepY;
        carryY += restY;
        if (carryY >= rows) {
            carryY -= rows;
            ++sy;
        }
    }
}

void CVideoWnd::PaintChildren(CQMDC* dc) {
    for (CQMWindow* child = m_pFirstChild; child; child = child->GetNextSibling()) child->Paint(dc, 0);
    // A child's Paint may set its own origin on the context, so the window's is put back for
    // whatever is drawn next.
    dc->SetScreenOrigin(ToScreenX(0), ToScreenY(0));
}

// Picture and children are joined in a memory image, so the screen receives both in one copy and
// the children do not flicker.
void CVideoWnd::ComposeWithChildren(CQMDC* dc, int dx, int dy, int sx, int sy, int width, int height) {
    CDIBDC image(width, height, ToScreenX(dx), ToScreenY(dy), 0, 0);
    // The window's origin lets the picture and the children be placed in window coordinates;
    // afterwards the image gets its own origin back, so that 0, 0 is its first pixel in the final
    // copy.
    image.SetScreenOrigin(ToScreenX(0), ToScreenY(0));
    image.BltFrom(dx, dy, m_pFrame.get(), sx, sy, width, height, 0);
    PaintChildren(&image);
    image.SetScreenOrigin(ToScreenX(dx), ToScreenY(dy));
    dc->BltFrom(dx, dy, &image, 0, 0, width, height, 0);
}

void CVideoWnd::BltHighlightedFrame(CQMDC* dc, int dx, int dy, int sx, int sy, int width, int height) {
    std::unique_ptr<CDIBDC> copy = m_pFrame->Clone(-1);
    Highlight(copy->GetPixelAddress(0, 0), copy->m_width, copy->m_height, copy->GetRowPixels());
    dc->BltFrom(dx, dy, copy.get(), sx, sy, width, height, 0);
}

// The rectangle is in frame coordinates. The scroll position moves it left on the window, and what
// falls outside the picture area is cut off.
void CVideoWnd::DrawFrame(CQMDC* dc, int x, int y, int width, int height) {
    if (!m_pFrame || !dc) return;
    int dx = m_nBorder - m_nScrollPos + x;
    const int dy = m_nBorder + y;
    // Composing is for the screen only; a context that has a DIB is already memory and gets the
    // children painted directly.
    if (m_pFirstChild && IsShown() && !dc->GetDIB()) {
        ComposeWithChildren(dc, dx, dy, x, y, width, height);
        return;
    }
    if (dx < m_nBorder) {
        // With no border and a position of 30, a rectangle at x = 0 would start at -30: 30 columns
        // are cut and it begins at frame column 30.
        const int cut = m_nBorder - dx;
        x += cut;
        width -= cut;
        dx = m_nBorder;
    }
    const int visibleEnd = m_nScrollPos + m_width - 2 * m_nBorder;
    if (x + width > visibleEnd) width = visibleEnd - x;
    if (width <= 0 || !IsShown()) return;
    if (m_drag.Shows()) {
        BltHighlightedFrame(dc, dx, dy, x, y, width, height);
        return;
    }
    dc->BltFrom(dx, dy, m_pFrame.get(), x, y, width, height, 0);
    PaintChildren(dc);
}

CDIBDC* CVideoWnd::StretchSource(int width, int height) {
    // One column and one row larger than the picture. Draw subtracts them again to find the size,
    // so both places must change together.
    CDIBDC* source = DisplaySurface(m_pStretchSource, width + 1, height + 1);
    source->BltFrom(0, 0, m_pFrame.get(), 0, 0, width, height, 0);
    return source;
}

// The display stretches the source's width x height over the window; where it cannot, the
// stretch is done in software.
int CVideoWnd::StretchToWindow(CQMDC* dc, CDIBDC* source, int width, int height) {
    const CQMRect window{0, 0, m_width, m_height};
    // A context without a DIB needs the primary surface attached before the hardware can stretch
    // onto it.
    if (!dc->GetDIB() && g_pDisplay) dc->AttachSurface(g_pDisplay->GetPrimary());
    if (dc->StretchBltSurface(source, window, {0, 0, width, height})) return 1;
    CDIBDC image(m_width, m_height);
    CDIBDC::StretchBlt({0, 0, width, height}, window, source, &image);
    dc->BltFrom(0, 0, &image, 0, 0, m_width, m_height, 0);
    return 0;
}

void CVideoWnd::ShowFrame(CQMDC* dc) {
    if (!m_pFrame) return;
    if (!HasHardwareStretch()) {
        DrawFrame(dc, 0, 0, m_pFrame->m_width, m_pFrame->m_height);
    } else {
        const int width = m_pFrame->GetRowPixels(), height = m_pFrame->m_height;
        StretchToWindow(dc, StretchSource(width, height), width, height);
    }
    PaintWindowsAbove(dc);
}

void CVideoWnd::PresentJpegFrame(CQMDC* dc, int width, int height, int signal) {
    if (!m_pFrame) return;
    // A recorder takes the still over completely, and this window then draws nothing itself.
    if (m_pRecorder) {
        m_pRecorder->ShowStill(m_pFrame.get());
        return;
    }
    CDIBDC* source = StretchSource(width, height);
    // Pictures of 249 columns or fewer are stretched directly onto the context; from 250 on they
    // are stretched into a surface of the window's size, which is then copied in one go.
    if (width < kStraightStretchWidth) {
        StretchToWindow(dc, source, width, height);
    } else {
        CDIBDC* target = DisplaySurface(m_pStretchTarget, m_width, m_height);
        StretchToWindow(target, source, width, height);
        dc->BltFrom(0, 0, target, 0, 0, m_width, m_height, 0);
    }
    PaintWindowsAbove(dc);
    // Asked for by DecodeFrameNow, but not by the queued decode in Run.
    if (signal && g_pDisplay) g_pDisplay->SetHardwareScaling(0);
}

void CVideoWnd::Paint(CQMDC* dc, int erase) {
    if (!m_bShown || !IsVisibleIn(dc)) return;
    dc->SetScreenOrigin(ToScreenX(0), ToScreenY(0));
    // The background is painted only without a frame, as the picture would cover it anyway.
    if (erase && !m_pFrame) PaintBackground(dc);
    Draw(dc);
    m_bDrawn = 1;
    // With a frame the children are painted over the picture by the frame's drawing.
    if (!m_pFrame) PaintChildren(dc);
}

void CVideoWnd::Draw(CQMDC* dc) {
    if (m_nBorder > 0) dc->Draw3DFrame({0, 0, m_width, m_height}, m_nBorder, m_backColor, 0);
    if (!m_pFrame) return;
    if (!HasHardwareStretch() || m_pFirstChild) {
        DrawFrame(dc, 0, 0, m_pFrame->m_width, m_pFrame->m_height);
        return;
    }
    // A paint may come in the middle of a locked decode. The surface of the last stretch is then
    // shown again, without copying the frame into it anew.
    if (m_bDecodeLock && dc->GetSurface() && m_pStretchSource) {
        StretchToWindow(dc, m_pStretchSource.get(), m_pStretchSource->m_width - 1, m_pStretchSource->m_height - 1);
        return;
    }
    const int width = m_pFrame->m_width, height = m_pFrame->m_height;
    StretchToWindow(dc, StretchSource(width, height), width, height);
}

void CVideoWnd::SetRect(const CQMRect& rect) {
    // Surfaces of the old size are dropped and made again when next needed, except during a locked
    // decode. The test must come before the base call, which takes over the new size.
    if ((rect.width != m_width || rect.height != m_height) && !m_bDecodeLock) {
        m_pFrame.reset();
        m_pStretchSource.reset();
        m_pStretchTarget.reset();
    }
    CQMWindow::SetRect(rect);
}
