/*
 * Draws a button in two passes, the box and then its label and picture, and turns pen events into
 * commands. A press sets m_bPressed, and moves and lifts are answered only while it is set, so a
 * press that slides off the button ends without a release command. OnPenDown and OnPenUp both
 * change and redraw the state before they call OnPress, so a command handler finds the new state
 * already in place.
 */
#include "drivers/pk7drv/pk7button.h"

#include <algorithm>

#include "drivers/pk7drv/pk7basewindow.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7resourcefile.h"
#include "drivers/pk7drv/pk7stream.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kLatchedColor = 0xFF6464;
constexpr std::uint32_t kPressedColor = 0xFF9696;
constexpr std::uint32_t kLatchedFlat = 0x640000;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kDisabledText = 0x646464;
constexpr std::uint32_t kLightEdge = 0x3CFFFFFF;
constexpr std::uint32_t kDarkEdge = 0x1EFFFFFF;
constexpr int kCentred = 18;
constexpr int kWrappedLines = 3;

bool IsFlat(int look) { return look == 1 || look == 4; }

std::uint8_t Byte(int v) { return static_cast<std::uint8_t>(v); }

}  // namespace

CPK7Button::CPK7Button(CPK7BaseWindow* owner, const CQMRect& rect, const CQMString& label, int id, CPK7Window* target, int look,
                       int layout)
    : CPK7Window(owner, rect),
      m_nLayout(layout),
      m_nCommandID(id),
      m_nLook(look),
      m_label(label),
      m_pTarget(target),
      m_nPictureSet(kNoPicture) {}

CPK7Button::CPK7Button(CPK7BaseWindow* owner, const CQMRect& rect, int pictureSet, const CQMString& picture, int id,
                       CPK7Window* target, int look, int layout)
    : CPK7Window(owner, rect),
      m_nLayout(layout),
      m_nCommandID(id),
      m_nLook(look),
      m_pTarget(target),
      m_nPictureSet(pictureSet),
      m_picture(picture) {}

void CPK7Button::Draw(CPK7Stream& stream) {
    DrawBox(stream);
    DrawContent(stream);
}

void CPK7Button::DrawBox(CPK7Stream& stream) const {
    const CQMRect& rect = Rect();
    const std::uint32_t state = m_bPressed ? kPressedColor : m_bLatched ? kLatchedColor : m_nBackground;
    // In the flat looks latched wins over pressed, so a latched button keeps its look under the
    // pen; the rounded looks below test pressed first.
    if (IsFlat(m_nLook)) {
        if (m_bLatched && m_nLook == 4) stream.ShadeRect(rect, kLatchedFlat, 0, 0, 75, 255);
        else if (m_bLatched) stream.ShadeRect(rect, kLatchedFlat, 0, 0, 50, 100);
        else stream.ShadeRect(rect, state, 0, 0, 50, 100);
        if (m_nLook == 4 && !m_bLatched) stream.ShadeRect(rect, kWhite, 0, 0, 35, 55);
        DrawEdges(stream, rect, kLightEdge, kDarkEdge);
        return;
    }
    // The inner box is inset by one and takes corners one smaller: the default size 10 gives 9.
    // Sizes from 1 to 255 pass the byte casts unchanged, while 0 would turn r - 1 into 255.
    const int r = m_nCornerSize;
    // 65 percent in whole numbers: a height of 50 gives 32.
    stream.ShadeRect(rect.CreateSplitBottom(rect.height * 65 / 100), kWhite, 0, Byte(r), 0, 50);
    CQMRect inner = rect;
    inner.Inset(1, 1);
    if (m_bPressed) stream.ShadeRect(inner, kRed, Byte(r - 1), Byte(r - 1), 255, 150);
    else if (m_bLatched) stream.ShadeRect(inner, kRed, Byte(r - 1), Byte(r - 1), 25, 100);
    else stream.ShadeRect(inner, m_nBackground, Byte(r - 1), Byte(r - 1), 255, 255);
}

void CPK7Button::DrawContent(CPK7Stream& stream) const {
    const CQMRect& rect = Rect();
    const std::uint32_t color = m_bEnabled ? m_nTextColor : kDisabledText;
    CPK7Device* device = Device();
    // Without a device, a picture set or a file this stays null, and the label is drawn alone.
    const CPK7ResourceFile* file = device && m_nPictureSet != kNoPicture ? device->ResourceFile(m_nPictureSet, false) : nullptr;
    if (m_nLayout == 2) {
        CQMRect inner = rect;
        inner.Inset(2, 2);
        // The label strip, one font size high, comes off first, so the picture gets the room that
        // is left.
        const CQMRect strip = inner.BreakOffBottom(m_nFontSize, 0);
        stream.DrawText(m_label, m_nFontSize, color, strip, kCentred);
        if (file) stream.DrawPicture(inner, file, m_picture);
    } else {
        if (file) stream.DrawPicture(rect, file, m_picture);
        if (!m_label.IsEmpty()) {
            if (m_nLayout == 1) stream.DrawWrappedText(m_label, m_nFontSize, color, rect, kCentred, kWrappedLines);
            else stream.DrawText(m_label, m_nFontSize, color, rect, kCentred);
        }
    }
    // The gloss is for look 0 only and goes on last, so that it lies over picture and label.
    if (m_nLook != 0) return;
    CQMRect gloss = rect;
    gloss.Inset(1, 1);
    const int r = m_nCornerSize;
    stream.ShadeRect(gloss.CreateSplitTop(rect.height / 2), kWhite, Byte(r - 1), Byte(std::min(r - 1, 5)), 60, 50);
}

bool CPK7Button::OnPenDown(int x, int y) {
    // The enabled flag is tested only at the press: a button disabled while held still sends its
    // release.
    if (!IsVisible() || !m_bEnabled || !Rect().IsPointInside(x, y)) return false;
    m_bPressed = true;
    RedrawNow();
    OnPress(true);
    return true;
}

bool CPK7Button::OnPenMove(int x, int y) {
    if (!m_bPressed) return false;
    // Coming back inside does not press again, since the flag that lets moves through is gone.
    if (!Rect().IsPointInside(x, y)) {
        m_bPressed = false;
        RedrawNow();
    }
    return true;
}

bool CPK7Button::OnPenUp() {
    if (!m_bPressed) return false;
    m_bPressed = false;
    RedrawNow();
    OnPress(false);
    return true;
}

void CPK7Button::OnPress(bool down) {
    // The owner hears the command only without a target or when the target returns false. The
    // button does not own the target, which has to outlive it.
    if (m_pTarget && m_pTarget->OnCommand(m_nCommandID, down)) return;
    if (Owner()) Owner()->OnCommand(m_nCommandID, down);
}

bool CPK7Button::SetEnabled(bool enabled, bool redraw) {
    if (enabled == m_bEnabled) return false;
    m_bEnabled = enabled;
    if (redraw) Redraw();
    return true;
}

void CPK7Button::SetLatched(bool latched, bool redraw) {
    if (latched == m_bLatched) return;
    m_bLatched = latched;
    if (redraw) Redraw();
}
