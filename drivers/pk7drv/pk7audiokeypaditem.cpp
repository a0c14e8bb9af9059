/*
 * Draws a keypad key as text over a highlight, and turns a pen-down inside it into a record of the
 * control ID followed by the style byte. The record leaves through a client made for that one
 * touch.
 */
#include "drivers/pk7drv/pk7audiokeypaditem.h"

#include "common/qmmsg.h"
#include "drivers/pk7drv/pk7highlightwindow.h"
#include "drivers/pk7drv/pk7serverclient.h"
#include "varkel/house/controldef.h"

namespace {

constexpr int kCentred = 18;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::int16_t kKeypadKey = 4728;

}  // namespace

CPK7AudioKeypadItem::CPK7AudioKeypadItem(CPK7BaseWindow* owner, const CQMRect& rect, const CControlDef& def, int fontSize)
    : CPK7TextWindow(owner, rect, fontSize, kWhite, kCentred, kShorten), m_nControlID(def.m_id), m_nStyle(def.StyleByte()) {
    SetText(def.m_caption, false);
}

void CPK7AudioKeypadItem::Draw(CPK7Stream& stream) {
    if (!IsVisible()) return;
    // The highlight goes out first so that the caption lands on top of it.
    CPK7HighlightWindow(Owner(), Rect(), true, 0).Draw(stream);
    CPK7TextWindow::Draw(stream);
}

bool CPK7AudioKeypadItem::OnPenDown(int x, int y) {
    if (!IsVisible() || !Rect().IsPointInside(x, y)) return false;
    CPK7ServerClient client;
    CQMMSG record(0, kKeypadKey);
    record.PutInt(m_nControlID);
    record.PutInt(m_nStyle);
    client.DeliverRecord(&record);
    return true;
}
