/*
 * Shows a strip of letters with a lit span and turns pen positions into list rows. The constructor
 * renders a plain and a lit strip, and Draw puts the picture together from slices of both, cut at
 * m_nFirstX and m_nLastX. Pen events go through XToRow, which moves the centre row and those two
 * edges and repaints what changed. OnIdle fades the bands above and below the letters for as long
 * as m_pRamp exists. The list itself moves at the end of PlayCloseEffect.
 */
#include "brevant/pages/media/kit/alphajumppopup.h"

#include <algorithm>

#include "brevant/graphics/dibdc.h"
#include "brevant/ui/animationset.h"
#include "brevant/ui/fontfitter.h"
#include "brevant/ui/listwnd.h"
#include "brevant/ui/navgeo.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "platform/clock.h"

namespace {
constexpr int kShadeColour = 2;
constexpr int kTextColour = 3;
constexpr int kLitColour = 17;
constexpr COLORREF kCellFill = 0x1E1E1E;
constexpr COLORREF kCellLine = 0x2D2D2D;
constexpr int kCentred = 18;

// The colour laid over the rows of the image with an opacity running from one value to another.
void LayRamp(CDIBDC* image, COLORREF colour, int y, int height, int from, int to) {
    image->FillRoundRect(CQMRect(0, y, image->m_width, height), ToRGB565(colour), from, to, 0, 0);
}
}  // namespace

// The counts are kept as a pointer, so the caller's array of 27 must outlive the popup. Pixels
// left over from the division are shared between both sides: a width of 800 gives cells of 29 and
// a margin of 17 / 2 = 8.
CAlphaJumpPopup::CAlphaJumpPopup(CQMWindow* mainWnd, const CQMRect& rect, CQM3DButton* button, CListWnd* list,
                                 const std::int32_t* counts, int centre, int visible)
    : CPopupWnd(mainWnd, rect, CQMString("")), m_pCounts(counts), m_nVisible(visible), m_nCentre(centre),
      m_pList(list), m_pButton(button), m_nCell(rect.width / kCells), m_nMargin(rect.width % kCells / 2) {
    CFontFitter fitter(this);
    fitter.AddText(CQMString("W"), CQMRect(0, 0, m_nCell, m_height));
    m_nLetterFont = fitter.FitFont(true, true, kMaxFontSize);
    // The screen behind the popup, its top and bottom edges and their tinted copies.
    if (g_pMainWnd) m_pBehind = g_pMainWnd->RenderRectToImage(0, GetScreenRect());
    // The bands below are copied from this image, so an empty one stands in when there is no main
    // window or no picture.
    if (!m_pBehind) m_pBehind = std::make_unique<CDIBDC>(m_width, m_height);
    const COLORREF shade = CTheme::CurrentColour(kShadeColour);
    m_pTopBand = m_pBehind->CopyRect({0, 0, m_width, kBand});
    m_pBottomBand = m_pBehind->CopyRect({0, m_height - kBand, m_width, kBand});
    // The bands are cloned before tinting because OnIdle needs the untouched copy as the base of
    // each blend. The shade is strongest beside the letters and fades out towards the outer edges.
    m_pTopTint = m_pTopBand->Clone(-1);
    LayRamp(m_pTopTint.get(), shade, 0, kBand, 0, 255);
    m_pBottomTint = m_pBottomBand->Clone(-1);
    LayRamp(m_pBottomTint.get(), shade, 0, kBand, 255, 0);
    // Needs m_nLetterFont, so the fitting above has to come first.
    m_pLetters = RenderLetters(false);
    m_pLettersLit = RenderLetters(true);
    m_nFirstX = RowToX(m_nCentre - m_nVisible / 2);
    m_nLastX = RowToX(m_nCentre + m_nVisible / 2);
}

CAlphaJumpPopup::~CAlphaJumpPopup() = default;

std::unique_ptr<CDIBDC> CAlphaJumpPopup::RenderLetters(bool lit) const {
    const int height = std::max(1, m_height - 2 * kBand);
    auto image = std::make_unique<CDIBDC>(m_width, height);
    image->FillRect(0, 0, 0, m_width, height);
    for (int i = 0; i < kCells; ++i) {
        const CQMRect cell{m_nMargin + i * m_nCell + 1, 1, m_nCell - 2, height - 2};
        image->FillRect(kCellLine, cell.x, cell.y, cell.width, cell.height);
        image->FillRect(kCellFill, cell.x + 1, cell.y + 1, cell.width - 2, cell.height - 2);
    }
    // The glow is laid over the cells before the text is drawn, so the letters keep their full
    // colour.
    if (lit) {
        const COLORREF glow = CTheme::CurrentColour(kLitColour);
        LayRamp(image.get(), glow, 0, height, 0, 200);
        LayRamp(image.get(), glow, 0, height / 2, 100, 20);
    }
    image->SelectFont(m_nLetterFont);
    image->SetColor(CTheme::CurrentColour(kTextColour));
    for (int i = 0; i < kCells; ++i) {
        CQMString text("#");
        // 0x40 is the character before 'A', so cell 1 gives 'A' and cell 26 gives 'Z'.
        if (i > 0) text.Format("%c", 0x40 + i);
        image->DrawText(text, CQMRect(m_nMargin + i * m_nCell, 0, m_nCell, height), kCentred);
    }
    return image;
}

// Mapping.

int CAlphaJumpPopup::RowToX(int row) const {
    int sum = 0;
    for (int i = 0; i < kCells; ++i) {
        sum += m_pCounts[i];
        // A negative row is below the sum even at an empty leading cell; the count test skips such
        // a cell and prevents a division by zero.
        if (row < sum && m_pCounts[i] > 0) {
            const int x = m_nMargin + i * m_nCell + (row - (sum - m_pCounts[i])) * m_nCell / m_pCounts[i];
            return std::clamp(x, m_nMargin, m_width - m_nMargin);
        }
    }
    return m_width - m_nMargin;
}

// The reverse of RowToX, rounding down as well, so a round trip can lose a row. With the same
// counts, x = 75 lies 9 pixels into B and gives row 4 + 10 * 9 / 29 = 7.
void CAlphaJumpPopup::XToRow(int x) {
    const int k = m_nCell > 0 ? (x - m_nMargin) / m_nCell : 0;
    int total = 0;
    for (int i = 0; i < kCells; ++i) total += m_pCounts[i];
    // Division truncates towards zero, so a position just left of the margin still gives k = 0 and
    // needs its own test.
    if (k < 0 || x < m_nMargin) {
        m_nCentre = 0;
    } else if (k >= kCells) {
        // Right of the last cell: the last row.
        m_nCentre = std::max(total - 1, 0);
    } else {
        int row = 0;
        for (int i = 0; i < k; ++i) row += m_pCounts[i];
        const int offset = x - m_nMargin - k * m_nCell;
        if (offset > 0) row += m_pCounts[k] * offset / m_nCell;
        m_nCentre = row;
    }
    const int half = m_nVisible / 2;
    // Keeps the first row of the span from going negative near the top of the list.
    m_nCentre = std::max(m_nCentre, half);
    const int oldFirst = m_nFirstX;
    const int oldLast = m_nLastX;
    m_nFirstX = RowToX(m_nCentre - half);
    m_nLastX = RowToX(m_nCentre + half);
    // Covers the old and the new span together; otherwise lit columns would stay behind where the
    // span has left.
    RepaintSpan(std::min(oldFirst, m_nFirstX), std::max(oldLast, m_nLastX));
}

// Painting.

void CAlphaJumpPopup::Draw(CQMDC* dc) {
    const int h = m_pLetters->m_height;
    dc->BltFrom(0, kBand, m_pLetters.get(), 0, 0, m_nFirstX, h, 0);
    dc->BltFrom(m_nLastX, kBand, m_pLetters.get(), m_nLastX, 0, m_width - m_nLastX, h, 0);
    // Drawn after the plain slices, since it includes the column at m_nLastX that the right slice
    // has already painted.
    dc->BltFrom(m_nFirstX, kBand, m_pLettersLit.get(), m_nFirstX, 0, m_nLastX - m_nFirstX + 1, h, 0);
    dc->BltFrom(0, 0, m_pTopTint.get(), 0, 0, m_width, kBand, 0);
    dc->BltFrom(0, m_height - kBand, m_pBottomTint.get(), 0, 0, m_width, kBand, 0);
}

void CAlphaJumpPopup::RepaintSpan(int from, int to) {
    if (!IsShown() || !m_pParent) return;
    CQMDC dc(this);
    const int h = m_pLetters->m_height;
    // Draw also paints the bands at full tint; the clip keeps a drag from overwriting them in the
    // middle of a fade.
    dc.PushClip(from, kBand, to - from + 1, h);
    Draw(&dc);
    dc.PopClip();
}

int CAlphaJumpPopup::OnIdle(int busy) {
    if (!m_pRamp) return CPopupWnd::OnIdle(busy);
    int v = m_nBandOpacity;
    if (m_pRamp->Step(&v) && v != m_nBandOpacity) {
        m_nBandOpacity = v;
        CDIBDC top(m_width, kBand);
        // Each step starts again from the untouched band, because blending over the previous
        // result would add up the tint.
        top.BltFrom(0, 0, m_pTopBand.get(), 0, 0, m_width, kBand, 0);
        top.DrawImageBlend(m_pTopTint.get(), 0, 0, v);
        CDIBDC bottom(m_width, kBand);
        bottom.BltFrom(0, 0, m_pBottomBand.get(), 0, 0, m_width, kBand, 0);
        bottom.DrawImageBlend(m_pBottomTint.get(), 0, 0, v);
        CQMDC dc(this);
        dc.BltFrom(0, 0, &top, 0, 0, m_width, kBand, 0);
        dc.BltFrom(0, m_height - kBand, &bottom, 0, 0, m_width, kBand, 0);
        busy = 1;
    }
    // Dropping the finished ramp is also what ends the loop in PlayCloseEffect.
    if (m_pRamp->IsDone()) m_pRamp.reset();
    return busy;
}

// Touch.

int CAlphaJumpPopup::OnPenDown(int x, int y, int) {
    if (!HitTest(x, y)) return 0;
    // Marks that the user chose a row; without it, closing leaves the list where it was.
    m_bTouched = 1;
    XToRow(x - ToScreenX(0));
    return 1;
}

int CAlphaJumpPopup::OnPenMove(int x, int, int) {
    if (m_bTouched) XToRow(x - ToScreenX(0));
    return 1;
}

int CAlphaJumpPopup::OnPenUp(int, int, int) {
    if (g_pMainWnd) g_pMainWnd->ClosePopup(1);
    return 1;
}

// Opening and closing.

void CAlphaJumpPopup::Transition(bool opening) {
    if (!g_pMainWnd || !m_pButton) return;
    const CQMRect screen{0, 0, g_pMainWnd->GetWidth(), g_pMainWnd->GetHeight()};
    std::unique_ptr<CDIBDC> behind = g_pMainWnd->CaptureScreen();
    const CQMRect place = GetScreenRect();
    // Only the letters fly, so the strip starts one band height below the popup's top.
    const CQMRect strip{place.x, place.y + kBand, m_width, m_pLetters->m_height};
    const CQMRect button = m_pButton->GetScreenRect();
    CAnimationSet set(screen, nullptr, nullptr, screen, 0);
    if (behind) set.AddMove(behind.get(), screen, screen, 0, 0, 0, 100, 100);
    if (opening)
        set.AddAnimation(m_pLetters.get(), button, strip, 1, 0, 0, strip.width, strip.height, 0, 100);
    else
        set.AddAnimation(m_pLetters.get(), strip, button, 1, 0, 0, strip.width, strip.height, 100, 0);
    set.Run();
}

bool CAlphaJumpPopup::PlayOpenEffect() {
    Transition(true);
    m_pRamp = std::make_unique<CNavLinear>(m_nBandOpacity, 100, kFadeInMs);
    return true;
}

bool CAlphaJumpPopup::PlayCloseEffect() {
    if (m_pButton) m_pButton->StopAnimation();
    // Starts from the current opacity, so closing halfway through the fade-in does not make the
    // bands jump.
    m_pRamp = std::make_unique<CNavLinear>(m_nBandOpacity, 0, kFadeOutMs);
    // Drives the fade itself by calling OnIdle until the ramp is gone, sleeping 1 ms whenever a
    // step painted nothing.
    while (m_pRamp)
        if (OnIdle(0) == 0) platform::Sleep(1);
    Transition(false);
    if (m_bTouched && m_pList) m_pList->ScrollToItemCentred(m_nCentre);
    return true;
}
