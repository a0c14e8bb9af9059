/*
 * Finds a named picture in one of the keypad's resource sets and draws it in the middle of a
 * rectangle. Draw passes the window's own state to the static DrawCentred, which needs no window.
 */
#include "drivers/korbixdrv/ukoiconwindow.h"

#include "drivers/korbixdrv/broadcastmessageset.h"
#include "drivers/korbixdrv/rv5resourcefile.h"
#include "drivers/korbixdrv/ukoqm.h"

void CUKOIconWindow::Draw(CBroadcastMessageSet& set) {
    if (IsVisible()) DrawCentred(set, Keypad(), m_nResourceSet, m_name, Rect());
}

void CUKOIconWindow::DrawCentred(CBroadcastMessageSet& set, CUKOQM* keypad, int resourceSet, const CQMString& name, const CQMRect& rect) {
    const CRV5ResourceFile* file = keypad && !name.IsEmpty() ? keypad->ResourceFile(resourceSet, false) : nullptr;
    const CFlashChunk* picture = file ? file->FindChunk(name) : nullptr;
    if (!picture) return;
    set.DrawPicture(rect.x + rect.width / 2 - picture->Width() / 2, rect.y + rect.height / 2 - picture->Height() / 2,
                    file->ChunkAddress(picture));
}

bool CUKOIconWindow::SetPicture(const CQMString& name, bool redraw) {
    // A name that differs only in case keeps the old spelling and causes no redraw.
    if (m_name.CompareNoCase(name) == 0) return false;
    m_name = name;
    if (redraw) Redraw();
    return true;
}
