/*
 * Draws a touch button and turns pen events into paired press and release commands. OnPenDown sets
 * m_bPressed and OnPenUp clears it; both ask for a redraw and then call the virtual OnPress, which
 * a subclass can replace to send something other than a command. Draw lays down the box first,
 * then picture, label and gloss on top of it.
 */
#include "drivers/korbixdrv/ukobutton.h"

#include <algorithm>

#include "drivers/korbixdrv/broadcastmessageset.h"
#include "drivers/korbixdrv/ukoiconwindow.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "drivers/korbixdrv/ukoqmpage.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr int kFontSet = 1;
constexpr int kCentred = 18;

int TextSizeOf(const CUKOQM* keypad) { return keypad ? keypad->TextSize() : 0; }

}  // namespace

CUKOButton::CUKOButton(CUKOQM* keypad, const CQMRect& rect, const CQMString& label, CUKOQMPage* target, int commandId,
                       CUKOWindow* listener)
    : CUKOWindow(keypad, rect), m_pTarget(target), m_nCommandID(commandId), m_nFontSize(TextSizeOf(keypad)), m_label(label),
      m_pListener(listener) {}

CUKOButton::CUKOButton(CUKOQM* keypad, const CQMRect& rect, int pictureSet, const CQMString& picture, CUKOQMPage* target,
                       int commandId, CUKOWindow* listener)
    : CUKOWindow(keypad, rect), m_pTarget(target), m_nCommandID(commandId), m_nFontSize(TextSizeOf(keypad)), m_pListener(listener),
      m_nPictureSet(pictureSet), m_picture(picture) {}

void CUKOButton::Draw(CBroadcastMessageSet& set) {
    DrawBox(set);
    const CQMRect& rect = Rect();
    if (m_nPictureSet != kNoPicture) CUKOIconWindow::DrawCentred(set, Keypad(), m_nPictureSet, m_picture, rect);
    if (!m_label.IsEmpty() && Keypad())
        set.DrawTextLines(Keypad()->ResourceFile(kFontSet, false), m_label, m_nFontSize, m_nTextColour, rect, kCentred);
    if (IsFrame()) return;
    CQMRect gloss = rect;
    gloss.Inset(1, 1);
    const int k = m_nCornerSize;
    // The second corner value stops at 5: a corner size of 5 gives 4 here, and 10 gives 5 rather
    // than 9.
    set.ShadeRect(kWhite, gloss.CreateSplitTop(rect.height / 2), k - 1, std::min(k - 1, 5), 60, 50);
}

void CUKOButton::DrawBox(CBroadcastMessageSet& set) const {
    CQMRect box = Rect();
    if (IsFrame()) {
        box.Inset(2, 2);
        if (m_bPressed) set.FilledRoundRect(0x5A3C3C, 0xC8A0A0, box, 1);
        else set.FilledRoundRect(0x5A141E, 0x78143C, box, 1);
        return;
    }
    const int k = m_nCornerSize;
    // Covers the lower 65 percent, 26 rows of a height of 40; the face drawn next is inset by one
    // and leaves the edge of this shade showing.
    set.ShadeRect(kWhite, box.CreateSplitBottom(box.height * 65 / 100), 0, k, 0, 50);
    box.Inset(1, 1);
    // Pressed is tested first, so a latched button still shows the touch.
    if (m_bPressed) set.ShadeRect(kRed, box, k - 1, k - 1, 255, 150);
    else if (m_bLatched) set.ShadeRect(kRed, box, k - 1, k - 1, 25, 100);
    else set.ShadeRect(m_nBackground, box, k - 1, k - 1, 255, 255);
}

// Taken even while hidden: a page's hidden buttons still answer where they lie.
bool CUKOButton::OnPenDown(int x, int y) {
    if (!Rect().IsPointInside(x, y)) return false;
    m_bPressed = true;
    Redraw();
    OnPress(true);
    return true;
}

bool CUKOButton::OnPenUp() {
    // No position comes with a release, so m_bPressed alone ties it to this button: lifting the
    // pen outside the box still sends the release.
    if (!m_bPressed) return false;
    m_bPressed = false;
    Redraw();
    OnPress(false);
    return true;
}

void CUKOButton::OnPress(bool down) {
    // The listener hears of it when there is no target or the target's OnCommand returns false.
    if (m_pTarget && m_pTarget->OnCommand(m_nCommandID, down)) return;
    if (m_pListener) m_pListener->OnCommand(m_nCommandID, down);
}

void CUKOButton::SetPicture(const CQMString& name, bool redraw) {
    // A name differing in case alone counts as the same and leaves the stored spelling as it was.
    if (m_picture.CompareNoCase(name) == 0) return;
    m_picture = name;
    if (redraw) Redraw();
}

void CUKOButton::SetLatched(bool latched, bool redraw) {
    if (latched == m_bLatched) return;
    m_bLatched = latched;
    if (redraw) Redraw();
}
