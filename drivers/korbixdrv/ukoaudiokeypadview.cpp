/*
 * Subscribes to a component's keys on construction and rebuilds its child windows from a record
 * that ReadKeypadKeys accepts. The children come from CreateUKOAudioControl, the same factory that
 * creates this view.
 */
#include "drivers/korbixdrv/ukoaudiokeypadview.h"

#include "drivers/devicepages/nowplayingtext.h"
#include "drivers/korbixdrv/ukoaudiocontrol.h"
#include "drivers/korbixdrv/ukoqm.h"

CUKOAudioKeypadView::CUKOAudioKeypadView(CUKOQM* keypad, const CQMRect& rect, int componentId, CUKOServerClient* client)
    : CUKOWindow(keypad, rect), CUKOSocketSink(client) {
    if (client) WatchKeypadKeys(*client, SinkID(), componentId);
}

void CUKOAudioKeypadView::OnRecord(CQMMSG* record) {
    const std::optional<std::vector<CControlDef>> keys = record ? ReadKeypadKeys(*record) : std::nullopt;
    // Tested before the deletion, so a null or unrelated record leaves the present keys standing.
    if (!keys) return;
    DeleteChildren();
    for (const CControlDef& def : *keys)
        if (std::unique_ptr<CUKOWindow> control = CreateUKOAudioControl(Keypad(), Client(), Rect(), CUKOQM::kNone, def))
            AddChild(std::move(control));
    if (WasPainted()) Redraw();
}
