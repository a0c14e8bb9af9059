// Taps, drags and keys on the video window become camera commands: a tap or a drag box becomes a
// point-and-zoom command after a wide picture was panned as far as it goes, arrows move the camera.
#include <algorithm>
#include <cstdlib>

#include "brevant/frame/videowndlistener.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/pages/video/videownd.h"

namespace {

// Windows virtual-key codes of the four arrow keys, as OnKeyDown receives them.
constexpr int kKeyLeft = 0x25, kKeyUp = 0x26, kKeyRight = 0x27, kKeyDown = 0x28;
// These index m_moves. SendMove hands the counters to the listener as elements 0 to 3, so the
// order left, right, up, down must stay.
enum { kLeft, kRight, kUp, kDown };

}  // namespace

// Takes window coordinates, so callers subtract ToScreenX(0) and ToScreenY(0) first. Both edges
// count: with a border of 2 and a width of 100, x from 2 to 98 is inside.
int CVideoWnd::IsInPictureArea(int x, int y) const {
    return x >= m_nBorder && x <= m_width - m_nBorder && y >= m_nBorder && y <= m_height - m_nBorder;
}

int CVideoWnd::OnPenDown(int x, int y, int keyState) {
    if (m_bModal) return 1;
    const int px = x - ToScreenX(0), py = y - ToScreenY(0);
    if (!m_bPenEnabled || !IsInPictureArea(px, py)) return CQMWindow::OnPenDown(x, y, keyState);
    // The base class is asked first. If it takes the press, m_bPenDownInside stays as it was and
    // no drag begins here.
    if (CQMWindow::OnPenDown(x, y, keyState)) return 1;
    m_bPenDownInside = 1;
    if (!(m_nCapabilities & kCapDragBox)) return 0;
    m_drag = {1, px - m_nBorder, py - m_nBorder, 0, 0};
    return 1;
}

int CVideoWnd::OnPenMove(int x, int y, int keyState) {
    if (!m_drag.active) return 0;
    const int px = x - ToScreenX(0), py = y - ToScreenY(0);
    if (!IsInPictureArea(px, py)) return CQMWindow::OnPenMove(x, y, keyState);
    // The press point is the centre of the box and the pen sets its half size. A move of (40, 10)
    // gives dy = 30, and a move of (10, 30) gives dx = 40, so both make a half size of 40 x 30.
    int dx = px - m_drag.cx, dy = py - m_drag.cy;
    // The box keeps the picture's 4:3.
    if (std::abs(dy) > std::abs(3 * dx / 4))
        dx = 4 * dy / 3;
    else
        dy = 3 * dx / 4;
    m_drag.hw = std::abs(dx);
    m_drag.hh = std::abs(dy);
    ShowDragBox();
    return 1;
}

void CVideoWnd::ShowDragBox() {
    // The box is lit only while drawing, so the last picture is shown again: the one at its own
    // size if there is one, else the frame.
    CDIBDC* picture = m_pSource ? m_pSource.get() : m_pFrame.get();
    if (!picture) return;
    CQMDC dc(this);
    ShowPicture(&dc, picture->GetPixelAddress(0, 0), picture->m_width, picture->m_height, picture->GetRowPixels());
}

int CVideoWnd::OnPenUp(int x, int y, int keyState) {
    // The copy keeps the box for the command below, while the member is cleared before the first
    // return, so the drag also ends when the pen is lifted outside the picture.
    const CDragBox drag = m_drag;
    m_drag.active = 0;
    const int px = x - ToScreenX(0), py = y - ToScreenY(0);
    if (!IsInPictureArea(px, py)) return CQMWindow::OnPenUp(x, y, keyState);
    if (CQMWindow::OnPenUp(x, y, keyState)) return 1;
    if (!m_bPenDownInside) return 0;
    m_bPenDownInside = 0;
    int dx = px - m_width / 2 - m_nBorder, dy = py - m_height / 2 - m_nBorder;
    int boxWidth = 0, boxHeight = 0;
    if (drag.Shows()) {
        dx = drag.cx - m_width / 2;
        dy = drag.cy - m_height / 2;
        // hw is half the box, hence 200: a half width of 40 in a window 320 wide is 25 percent.
        boxWidth = drag.hw * 200 / m_width;
        boxHeight = drag.hh * 200 / m_height;
    }
    // A wide picture pans first; only the rest of the offset goes to the camera.
    int step = 0;
    if (dx > 0 && m_nScrollPos < m_nScrollRange) step = std::min(dx, m_nScrollRange - m_nScrollPos);
    // With the position at 30 and dx at -50, the step is -30, the picture pans to 0 and -20 is
    // left for the camera.
    if (dx < 0 && m_nScrollPos > 0) step = std::max(dx, -m_nScrollPos);
    if (step) {
        ScrollBy(step);
        dx -= step;
    }
    // Without a camera the pan above still happens, but no command is sent.
    if (m_nCameraId == -1) return 0;
    const int areaWidth = std::max(m_width - 2 * m_nBorder, 1), areaHeight = std::max(m_height - 2 * m_nBorder, 1);
    SendIntsFromSink(kMsgPoint, {m_nCameraId, dx * 100 / areaWidth, dy * 100 / areaHeight, boxWidth, boxHeight});
    return 1;
}

void CVideoWnd::NotifyChildren() {
    m_bPenDownInside = 0;
    CQMWindow::NotifyChildren();
}

void CVideoWnd::SendMove(std::int16_t id, int direction) {
    // A move is counted and reported only if its message was sent; the end message follows in
    // either case.
    if (SendIntsFromSink(id, {m_nCameraId})) {
        ++m_moves[direction];
        if (m_pListener) m_pListener->OnMoveBusy(m_moves[0] > 0, m_moves[1] > 0, m_moves[2] > 0, m_moves[3] > 0);
    }
    SendIntsFromSink(kMsgMoveEnd, {m_nCameraId});
}

void CVideoWnd::OnKeyDown(int key) {
    switch (key) {
        case 'A': SendIntsFromSink(kMsgKeyA, {}); return;
        case 'B': SendIntsFromSink(kMsgKeyB, {}); return;
        case 'T': SendIntsFromSink(kMsgKeyT, {m_nCameraId}); return;
        case 'U': SendIntsFromSink(kMsgKeyU, {m_nCameraId}); return;
        case kKeyLeft: SendMove(kMsgMoveLeft, kLeft); return;
        case kKeyRight: SendMove(kMsgMoveRight, kRight); return;
        case kKeyUp: SendMove(kMsgMoveUp, kUp); return;
        case kKeyDown: SendMove(kMsgMoveDown, kDown); return;
        default: return;
    }
}
