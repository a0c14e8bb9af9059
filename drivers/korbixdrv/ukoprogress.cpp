/*
 * Draws a track, the filled part over it and the label on top, in that order. SetPercent and
 * SetLabel change the stored state and ask for a redraw only when the picture would differ.
 */
#include "drivers/korbixdrv/ukoprogress.h"

#include "drivers/deviceimage/progressfill.h"
#include "drivers/korbixdrv/broadcastmessageset.h"
#include "drivers/korbixdrv/ukoqm.h"

namespace {
constexpr std::uint32_t kTrackColour = 0x321414;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kFontSet = 1;
constexpr int kCentred = 18;
}  // namespace

CUKOProgress::CUKOProgress(CUKOQM* keypad, const CQMRect& rect) : CUKOWindow(keypad, rect), m_nFontSize(keypad ? keypad->TextSize() : 0) {}

void CUKOProgress::Draw(CBroadcastMessageSet& set) {
    set.ShadeRect(kTrackColour, Rect(), 5, 5, 255, 255);
    if (m_nFilled > 0) set.ShadeRect(m_nBarColour, Rect().CreateSplitLeft(m_nFilled), 5, 5, 50, 150);
    if (!m_label.IsEmpty() && Keypad())
        set.DrawTextLines(Keypad()->ResourceFile(kFontSet, false), m_label, m_nFontSize, kWhite, Rect(), kCentred);
}

void CUKOProgress::SetPercent(int percent, bool redraw) {
    m_nPercent = percent;
    // The leading :: is needed, as the member of the same name hides the free function. On a bar
    // 100 wide, 3 and 7 percent both fill 10 pixels, so that step stores the percent without
    // redrawing.
    const int filled = ::FilledWidth(percent, Rect().width, kLeastFill);
    if (filled == m_nFilled) return;
    m_nFilled = filled;
    if (redraw) Redraw();
}

void CUKOProgress::SetLabel(const CQMString& label, bool redraw) {
    if (label == m_label) return;
    m_label = label;
    if (redraw) Redraw();
}
