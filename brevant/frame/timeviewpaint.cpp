// The cached plot image with its tinted copy, the paint, and the zoom and scroll animations that
// work on copies of the image instead of drawing the content again.
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "brevant/core/gcudisplay.h"
#include "brevant/frame/timeview.h"
#include "brevant/frame/timezoom.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/navgeo.h"
#include "brevant/ui/theme.h"
#include "common/qmassert.h"

namespace {
// Keeps the plot as an image and a tinted clone, redrawn when dirty or resized, and paints the
// window from the plain one. Legend and tracks go over it on the target, so the image stays free
// of them. Zoom stretches a snapshot of the image, and scrolling moves screen pixels and fills the
// uncovered strip from the image.
constexpr int kTintOpacity = 128;
constexpr int kZoomAcceleration = 30000;
constexpr int kZoomSpeed = 30000;
constexpr int kZoomSteps = 1000;
}  // namespace

// The plot without its frame; copies limited to it leave the frame on screen untouched.
CQMRect CTimeView::InnerPlotRect() const {
    const int b = m_nFrameBorder;
    return {GetLabelColumnWidth() + b, m_nTopMargin + b, GetPlotWidth() - 2 * b, GetPlotHeight() - 2 * b};
}

void CTimeView::PreparePlotImages() {
    const int w = GetImageWidth();
    const int h = GetImageHeight();
    auto fits = [w, h](const std::unique_ptr<CDIBDC>& image) { return image && image->m_width == w && image->m_height == h; };
    // An image of the wrong size is dropped before the size test below, so an empty plot ends with
    // neither image.
    if (!fits(m_pPlotImage)) m_pPlotImage.reset();
    if (!fits(m_pTintedImage)) m_pTintedImage.reset();
    if (w < 1 || h < 1) return;
    if (!m_pPlotImage)
        m_pPlotImage = std::make_unique<CDIBDC>(w, h, ToScreenX(GetLabelColumnWidth()), ToScreenY(m_nTopMargin), 0, 0);
    // The tinted image is cloned last, so its presence shows that the plain one has been drawn.
    if (m_pTintedImage && !m_bImageDirty) return;
    m_pPlotImage->SetOriginFromWindow(this);
    DrawTimeGrid(m_pPlotImage.get(), m_nTopMargin, m_nTopMargin + h, 1);
    DrawPlotContent(m_pPlotImage.get(), m_nTopMargin, m_nTopMargin + h);
    // Cloning has to follow the content drawing, or the selection would show an unfinished plot.
    m_pTintedImage = m_pPlotImage->Clone(0);
    m_pTintedImage->FillRectAlpha({0, 0, w, h}, ToRGB565(CTheme::CurrentColour(17)), kTintOpacity);
    m_bImageDirty = 0;
}

void CTimeView::Draw(CQMDC* dc) {
    if (!m_pNavBar) CreateNavBar(0);
    const CQMRect band{ToScreenX(0), ToScreenY(m_nTopMargin), m_width, GetPlotHeight()};
    // The band is in screen coordinates to match the clip; when they don't meet, nothing is drawn,
    // the base window's part included.
    if (const CQMRect* clip = dc->GetClipRect(); clip && !clip->Intersects(&band)) return;
    PreparePlotImages();
    const int left = GetLabelColumnWidth();
    if (m_pPlotImage)
        dc->BltFrom(left, m_nTopMargin, m_pPlotImage.get(), 0, m_nScrollOffset, GetImageWidth(), GetPlotHeight(), 0);
    dc->DrawFrame(CTheme::CurrentColour(41), left, m_nTopMargin, GetPlotWidth(), GetPlotHeight());
    // Lets the next RefreshOverlays put plot pixels back over what is drawn below.
    m_bOverlayRefresh = 1;
    DrawLegend(dc);
    DrawTracks(dc);
    CQMWindow::Draw(dc);
}

void CTimeView::StretchPlot(CDIBDC* target, CDIBDC* source, int left, int right) {
    const int w = target->m_width;
    const int h = target->m_height;
    // Columns the stretched picture doesn't reach show the face colour; an empty range leaves just
    // that.
    target->FillRect(m_faceColor, 0, 0, w, h);
    if (right <= left) return;
    CDIBDC::StretchBlt({0, 0, source->m_width, source->m_height}, {left, 0, right - left, h}, source, target);
}

// The old window's picture stretched from where its ends fall in the new window towards the
// whole plot, in frames on the display's sync.
void CTimeView::PlayZoom(const CTimeZoom& from) {
    CQMTime start;
    CQMTime end;
    const int left = GetLabelColumnWidth();
    const int imageWidth = GetImageWidth();
    // TimeToX must already use the new window here while the plot image still holds the old
    // picture. Both values are shifts of an edge: if the old window falls on columns 100 to 300 of
    // a 400 wide image, a is 100 and b is -100.
    const int a = TimeToX(from.GetStart(start)) - left;
    const int b = TimeToX(from.GetEnd(end)) - left - imageWidth;
    auto snapshot = std::make_unique<CDIBDC>(imageWidth, GetPlotHeight(), 0, 0, 2, 0);
    snapshot->BltFrom(0, 0, m_pPlotImage.get(), 0, m_nScrollOffset, imageWidth, GetPlotHeight(), 0);
    CDIBDC work(imageWidth, GetPlotHeight(), 0, 0, 2, 0);
    const CQMRect inner = InnerPlotRect();
    CQMDC screen(this);
    CNavAccelMove motion(0, kZoomSteps, kZoomAcceleration, kZoomSpeed, 0);
    const std::function<int(int)> idle = [](int) { return 0; };
    int v = 0;
    int shownLeft = 0;
    int shownRight = imageWidth;
    while (v < kZoomSteps) {
        if (!motion.Step(&v)) continue;
        // The picture starts as the whole plot and moves towards the old window's place in the new
        // one: with a 100, b -100 and width 400, v 500 gives 50 to 350.
        const int l = v * a / kZoomSteps;
        const int r = v * b / kZoomSteps + imageWidth;
        // Frames that round to the same columns are skipped, which saves a wait and a stretch.
        if (l == shownLeft && r == shownRight) continue;
        shownLeft = l;
        shownRight = r;
        if (g_pDisplay) g_pDisplay->WaitForSync(idle, nullptr);
        StretchPlot(&work, snapshot.get(), l, r);
        screen.BltFrom(inner.x, inner.y, &work, m_nFrameBorder, m_nFrameBorder, inner.width, inner.height, 0);
    }
    m_pPlotImage->MoveToSystemMemory();
}

void CTimeView::ScrollPlot(int offset, int previousOffset, CQMDC* dc) {
    // Must come before the pixels move, or overlay remains would be scrolled along with the plot.
    RefreshOverlays();
    const CQMRect inner = InnerPlotRect();
    const int d = offset - previousOffset;
    if (std::abs(d) >= GetPlotWidth()) {
        QMAssert("timeview", 1165, 1);
        FillBack(dc, inner.x, inner.y, inner.width, inner.height);
        return;
    }
    if (d == 0) return;
    const int kept = inner.width - std::abs(d);
    // A move right uncovers the left side and a move left the right side: with an inner plot at
    // 100, 400 wide, d -20 keeps 380 columns and leaves 480 to 499 to fill.
    const int stripLeft = d > 0 ? inner.x : inner.x + kept;
    dc->ScrollRect(d > 0 ? inner.x : inner.x - d, inner.y, kept, inner.height, d, 0);
    // The uncovered strip: what the image (the window as the scroll began, moved by the offset)
    // still holds, and the back colour past its edge.
    FillBack(dc, stripLeft, inner.y, std::abs(d), inner.height);
    if (!m_pPlotImage) return;
    // Column 0 of the image sits at the label column plus the total offset, not the last step.
    const int imageLeft = GetLabelColumnWidth() + offset;
    const int from = std::max(stripLeft, imageLeft);
    const int to = std::min(stripLeft + std::abs(d), imageLeft + m_pPlotImage->m_width);
    if (to > from)
        dc->BltFrom(from, inner.y, m_pPlotImage.get(), from - imageLeft, inner.y - m_nTopMargin + m_nScrollOffset,
                    to - from, inner.height, 0);
}
