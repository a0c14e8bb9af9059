/*
 * Draws a caption with an optional lit box behind it and reports a touch as a record holding the
 * control id and style byte. Id, style and highlight are read from the definition at construction
 * and nothing here changes them later, so a new highlight needs a new item.
 */
#include "drivers/korbixdrv/ukoaudiokeypaditem.h"

#include "common/qmmsg.h"
#include "drivers/korbixdrv/broadcastmessageset.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "drivers/korbixdrv/ukoserverclient.h"
#include "varkel/house/controldef.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kLitFill = 0x5A3C3C;
constexpr std::uint32_t kLitShade = 0xC80000;
constexpr int kLitCorner = 4;
constexpr std::int16_t kKeypadKey = 4728;

}  // namespace

CUKOAudioKeypadItem::CUKOAudioKeypadItem(CUKOQM* keypad, const CQMRect& rect, const CControlDef& def)
    : CUKOTextWindow(keypad, rect, keypad ? keypad->TextSize() : 0, kWhite, kCentred),
      m_nControlID(def.m_id),
      m_nStyle(def.StyleByte()),
      m_bHighlighted(def.Value() != 0) {
    SetText(def.m_caption, false);
}

void CUKOAudioKeypadItem::Draw(CBroadcastMessageSet& set) {
    if (m_bHighlighted) set.FilledRoundRect(kLitFill, kLitShade, Rect(), kLitCorner);
    CUKOTextWindow::Draw(set);
}

bool CUKOAudioKeypadItem::OnPenDown(int x, int y) {
    // A hidden key lets the touch pass, unlike CUKOButton, which answers while hidden.
    if (!IsVisible() || !Rect().IsPointInside(x, y)) return false;
    CUKOServerClient client;
    CQMMSG record(0, kKeypadKey);
    record.PutInt(m_nControlID);
    record.PutInt(m_nStyle);
    client.DeliverRecord(&record);
    return true;
}
