#include "drivers/korbixdrv/ukohighlightwindow.h"

#include "drivers/korbixdrv/broadcastmessageset.h"
#include "drivers/korbixdrv/ukoqm.h"

namespace {
constexpr int kCorner = 4;
constexpr std::uint32_t kSmallShade = 0x8C6464;
}  // namespace

void CUKOHighlightWindow::Draw(CBroadcastMessageSet& set) {
    if (!IsVisible()) return;
    if (Keypad() && Keypad()->ScreenClass() == 1) {
        if (m_bLit) set.FilledRoundRect(0x3C2828, 0x1E0000, Rect(), kCorner);
        else set.FilledRoundRect(0x1E0000, 0x462828, Rect(), kCorner);
    } else if (m_bLit) {
        set.ShadeRect(kSmallShade, Rect(), 0, 0, 128, 32);
    } else {
        set.ShadeRect(kSmallShade, Rect(), 0, 0, 32, 128);
    }
}
