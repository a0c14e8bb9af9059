/*
 * Draws a bar on the remote as one to three shaded, edged segments, and the red look of a pressed
 * part. Segments cuts the rectangle by style, and the normal drawing and FlashPart both build on
 * it, so a pressed part covers just the segment drawn before. Order gives the look: black ground,
 * shade, edges, then the gloss of a lit bar on top. Texts are queued by the stream, so FlashPart
 * has to flush them wherever something must lie over them.
 */
#include "drivers/pk7drv/pk7highlightwindow.h"

#include "drivers/pk7drv/pk7basewindow.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7stream.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kPressedRed = 0xFF0000;

// Each 6-bit component four times brighter; 64 and above full.
std::uint32_t DrawnColor(std::uint32_t lit) {
    std::uint32_t drawn = 0;
    for (int shift : {0, 8, 16}) {
        const std::uint32_t c = (lit >> shift) & 0xFF;
        // 63 becomes 252 and 64 becomes 255; without the limit 64 * 4 = 256 would spill into the
        // next component.
        drawn |= (c >= 64 ? 255 : c * 4) << shift;
    }
    return drawn;
}

}  // namespace

CPK7HighlightWindow::CPK7HighlightWindow(CPK7BaseWindow* owner, const CQMRect& rect, bool lit, int style)
    : CPK7Window(owner, rect), m_pDevice(Device()), m_nStyle(style), m_bLit(lit) {}

// The page is being torn down around us: the device was known at construction.
CPK7HighlightWindow::~CPK7HighlightWindow() {
    // The device must not keep a pointer to a window that is gone.
    if (m_pDevice) m_pDevice->RemoveHighlight(this);
}

std::vector<CQMRect> CPK7HighlightWindow::Segments() const {
    CQMRect rest = Rect();
    if (m_nStyle == 1 || m_nStyle == 3) {
        const int end = m_nStyle == 1 ? 45 : 55;
        const int gap = m_nStyle == 1 ? 1 : 0;
        // Both ends are cut off the rectangle itself, so rest is afterwards the middle between
        // them.
        const CQMRect left = rest.BreakOffLeft(end, gap);
        const CQMRect right = rest.BreakOffRight(end, gap);
        return {left, rest, right};
    }
    if (m_nStyle == 2) {
        const CQMRect right = rest.BreakOffRight(rest.width / 2, 0);
        rest.BreakOffLeft(1, 1);
        return {rest, right};
    }
    return {rest};
}

// An undivided bar is its own every part. Of two halves, the middle part means both.
std::vector<CQMRect> CPK7HighlightWindow::PartSegments(int part) const {
    std::vector<CQMRect> segments = Segments();
    if (segments.size() == 1) return segments;
    if (part == kLeftPart) return {segments.front()};
    if (part == kRightPart) return {segments.back()};
    if (segments.size() == 3) return {segments[1]};
    return segments;
}

void CPK7HighlightWindow::Draw(CPK7Stream& stream) {
    if (!IsVisible()) return;
    for (const CQMRect& segment : Segments()) {
        stream.FillRectOpaque(segment, 0);
        if (m_bLit) stream.ShadeRect(segment, DrawnColor(m_nLitColor), 0, 0, 100, 175);
        else stream.ShadeRect(segment.CreateSplitBottom(segment.height / 2), kWhite, 0, 0, 35, 55);
        DrawEdges(stream, segment, m_nLightEdge, m_nDarkEdge);
    }
}

void CPK7HighlightWindow::Paint(CPK7Stream& stream) {
    CPK7Window::Paint(stream);
    if (!IsVisible()) return;
    // The gloss comes after the base class has painted, not in Draw, so that it lies over the
    // result.
    for (const CQMRect& segment : Segments()) DrawOverlay(stream, segment);
}

void CPK7HighlightWindow::DrawOverlay(CPK7Stream& stream, const CQMRect& segment) const {
    if (!m_bLit) return;
    CQMRect top = segment;
    top.BreakOffBottom(top.height / 2, 0);
    stream.ShadeRect(top, kWhite, 0, 8, 40, 30);
}

void CPK7HighlightWindow::FlashPart(int part, CPK7Stream& stream, bool spare) {
    for (const CQMRect& segment : PartSegments(part)) {
        // A spare press clears and redraws the whole window before tinting the segment, with
        // weaker values than a normal press.
        stream.FillRectOpaque(spare ? Rect() : segment, 0);
        if (spare) Draw(stream);
        stream.ShadeRect(segment, kPressedRed, 0, 0, spare ? 32 : 128, spare ? 128 : 255);
        DrawEdges(stream, segment, m_nLightEdge, m_nDarkEdge);
        for (const auto& child : Children()) child->PaintInside(stream, segment);
        // Without this the children's texts would still be queued and come out over the gloss.
        stream.FlushTexts();
        DrawOverlay(stream, segment);
    }
    if (!spare || !Owner()) return;
    // While hidden, this window's Draw and Paint do nothing, so the owner can repaint what shares
    // its area without wiping out the pressed look. It is visible again before the last texts are
    // flushed.
    SetVisible(false, false);
    Owner()->PaintInside(stream, Rect());
    SetVisible(true, false);
    stream.FlushTexts();
}
