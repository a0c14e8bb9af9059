/*
 * Shows a named picture through a window-sized buffer. SetPicture only requests the image; Draw
 * fetches it, or OnImageArrived receives it later, and both hand it to PlacePicture, which copies
 * it into the buffer and lets the request go. After that, drawing needs the buffer alone.
 * Separately, a long press on a client that is not standard shows a credits image over the main
 * window.
 */
#include "brevant/ui/dibwnd.h"

#include "brevant/graphics/alphadibdc.h"
#include "brevant/ui/iconcache.h"
#include "brevant/ui/qmimage.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/qmassert.h"
#include "common/tickdifference.h"
#include "platform/clock.h"
#include "platform/programwindow.h"
#include "platform/windowmessage.h"

namespace {

constexpr int kPictureRequestKind = 6;
constexpr int kPictureParam = 8;
constexpr int kFullLevel = 16;

// The image's own alpha drawing: nothing for an image without an alpha plane.
void DrawThroughAlpha(CDIBDC* image, CQMDC* dc, int x, int y) {
    if (auto* alpha = static_cast<CAlphaDIBDC*>(image->GetAlphaDIB()))
        alpha->DrawInto(dc, x, y, 0, 0, alpha->m_width, alpha->m_height, kFullLevel);
}

// Having no theme counts as the standard client, which leaves the long press off.
bool IsStandardClient() { return !g_pTheme || g_pTheme->IsStandardClient(); }

// Runs the program's messages until the pen comes down, the program is asked to end or the
// time is up. A quit is posted again, so that the main loop still ends.
void RunUntilPenDown(std::uint32_t limitMs, std::uint32_t pollMs) {
    const std::uint32_t start = platform::TickCount();
    while (TicksSince(start) < limitMs) {
        platform::WindowMessage message;
        while (platform::PeekWindowMessage(message)) {
            if (message.message == platform::kWmQuit) {
                platform::PostQuitMessage(static_cast<int>(message.wParam));
                return;
            }
            // Returns without dispatching the message, so the touch that ends the wait does not
            // also press whatever lies under it.
            if (message.message == platform::kWmLButtonDown || message.message == platform::kWmDestroy) return;
            platform::DispatchWindowMessage(message);
        }
        // Sleeps between polls so that the wait does not occupy the processor.
        platform::Sleep(pollMs);
    }
}

}  // namespace

CDIBWnd::CDIBWnd(CQMWindow* parent, const CQMRect& rect)
    : CQMWindow(parent, rect, kKindPlain), m_dwTick(platform::TickCount()) {
    // An empty rectangle gets no buffer, which is why the other methods test for null before using
    // it.
    if (rect.width > 0 && rect.height > 0) m_pBuffer = std::make_unique<CDIBDC>(rect.width, rect.height);
}

CDIBWnd::~CDIBWnd() = default;

COLORREF CDIBWnd::ParentFace() const { return m_pParent ? m_pParent->GetFaceColor() : m_backColor; }

void CDIBWnd::FillBackground(COLORREF colour) {
    if (m_pBuffer) m_pBuffer->FillRect(colour, 0, 0, m_pBuffer->m_stride, m_pBuffer->m_height);
}

void CDIBWnd::SetPicture(const CQMString& name) {
    if (g_pIconCache)
        m_pPicture = g_pIconCache->FindOrCreateImage(name, m_backColor, 0, kPictureRequestKind, 0, kPictureParam);
    // Set even when there is no cache; Draw fetches only when there is a picture as well as this
    // flag.
    m_bNeedsPicture = 1;
}

void CDIBWnd::Draw(CQMDC* dc) {
    CQMWindow::Draw(dc);
    if (!m_pBuffer || !dc) return;
    dc->DrawFrame(g_pTheme ? g_pTheme->Colour(4) : 0, 0, 0, m_width, m_height);
    if (m_pPicture && m_bNeedsPicture) {
        // The picture is drawn through its alpha, so the buffer needs the parent's colour
        // underneath, not remains of an earlier picture.
        FillBackground(ParentFace());
        CDIBDC* image = m_pPicture->Fetch(this, 0, 0);
        if (!image) return;  // drawn again when it comes
        PlacePicture(image);
    }
    if (m_bDrawWithAlpha)
        DrawThroughAlpha(m_pBuffer.get(), dc, 0, 0);
    else
        dc->BltFrom(0, 0, m_pBuffer.get(), 0, 0, m_pBuffer->m_width, m_pBuffer->m_height, 0);
}

void CDIBWnd::PlacePicture(CDIBDC* image) {
    if (m_bFitToPicture && (image->m_stride != m_pBuffer->m_stride || image->m_height != m_pBuffer->m_height)) {
        m_pBuffer = std::make_unique<CDIBDC>(image->m_stride, image->m_height);
        FillBackground(ParentFace());
        // The window takes the new buffer's size, so that the centring below and later frames use
        // it.
        m_width = image->m_stride;
        m_height = image->m_height;
    }
    // Placed at the left edge and centred in height: an image 40 high in a window of 100 starts at
    // 30. One that is 140 high starts at -20 and loses 20 rows at each end.
    DrawThroughAlpha(image, m_pBuffer.get(), 0, m_height / 2 - image->m_height / 2);
    // The image must be marked before the pointer is dropped. Clearing the request keeps later
    // draws from fetching again.
    m_pPicture->m_bUsed = 1;
    m_pPicture = nullptr;
    m_bNeedsPicture = 0;
}

int CDIBWnd::OnImageArrived(CDIBDC* image) {
    if (!CQMWindow::OnImageArrived(image)) return 0;
    // Nothing is awaited here, so the image is not this window's to place.
    if (!m_bNeedsPicture) return 1;
    if (!m_pPicture || !image || !m_pBuffer) {
        QMAssert("dibwnd", 261, 1);
        return 0;
    }
    PlacePicture(image);
    InvalidateIfOnScreen();
    return 0;
}

// Answers for its whole area and does not search its children.
CQMWindow* CDIBWnd::FindWindowAt(int x, int y) { return m_bShown && HitTest(x, y) ? this : nullptr; }

int CDIBWnd::OnPenDown(int x, int y, int) {
    if (IsStandardClient()) return 0;
    m_bPenArmed = HitTest(x, y);
    // The tick marks the start of the press, from which OnPenUp measures how long it was held.
    if (m_bPenArmed) m_dwTick = platform::TickCount();
    return 0;
}

int CDIBWnd::OnPenUp(int x, int y, int) {
    if (IsStandardClient() || !m_bPenArmed || !HitTest(x, y)) return 0;
    m_bPenArmed = 0;
    if (TicksSince(m_dwTick) < kCreditsPressMs) return 0;
    return ShowCredits() ? 1 : 0;
}

bool CDIBWnd::ShowCredits() {
    CQMImage credits(CQMString("credits.gif"), 0, 0, CQMImage::kKindByName, 0, 0);
    CDIBDC* image = credits.Fetch(nullptr, 0, 0);
    // Fetched without a window to notify, so an image that is not available at once means no
    // credits.
    if (!image || !g_pMainWnd) return false;
    CQMDC screen(g_pMainWnd);
    screen.DrawImage(image, 0, 0);
    RunUntilPenDown(kCreditsShownMs, kCreditsPollMs);
    // The credits were drawn straight to the screen, so this window has to be painted again
    // afterwards.
    InvalidateIfOnScreen();
    return true;
}
