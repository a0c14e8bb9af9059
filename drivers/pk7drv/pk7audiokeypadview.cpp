/*
 * Requests a keypad source's layout and turns the answer into one child window for each key the
 * factory can build. The view's constructor only sends, so it has no keys until OnRecord runs, and
 * each further layout replaces them all.
 */
#include "drivers/pk7drv/pk7audiokeypadview.h"

#include "common/qmmsg.h"
#include "drivers/devicepages/nowplayingtext.h"
#include "drivers/pk7drv/pk7audiocontrol.h"
#include "drivers/pk7drv/pk7audiotextview.h"
#include "drivers/pk7drv/pk7device.h"
#include "varkel/house/controldef.h"
#include "varkel/house/systemcomponent.h"

CPK7AudioKeypadView::CPK7AudioKeypadView(CPK7BaseWindow* page, const CQMRect& rect, int componentId, CPK7ServerClient* client)
    : CPK7Window(page, rect), CPK7SocketSink(client), m_nComponentID(componentId) {
    // Without a client nothing is requested and the view stays empty.
    if (!client) return;
    CPK7AudioTextView::WatchText(*client, SinkID(), m_nComponentID);
    CQMMSG ask(static_cast<std::int16_t>(SinkID()), kMsgAskKeypad);
    ask.PutInt(m_nComponentID);
    client->DeliverRecord(&ask);
}

// A 4725 of kind 1 is this keypad's layout; others are the text views' (read position reset).
// A layout that announces more definitions than it holds keeps the whole ones.
void CPK7AudioKeypadView::OnRecord(CQMMSG* record) {
    const std::optional<std::vector<CControlDef>> keys = record ? ReadKeypadKeys(*record) : std::nullopt;
    // A record that is not a keypad layout leaves the present keys standing.
    if (!keys) return;
    DeleteChildren();
    // Keys get no popup container and no source device, so a listen-mode list button among them
    // has nowhere to open.
    for (const CControlDef& def : *keys)
        if (std::unique_ptr<CPK7Window> control = CreateAudioControl(Owner(), Client(), nullptr, Rect(), CPK7Device::kNone, def))
            AddChild(std::move(control));
    // Before the first paint no redraw is needed.
    if (WasPainted()) Redraw();
}

CPK7AudioKeypadContainer::CPK7AudioKeypadContainer(CPK7BaseWindow* page, const CQMRect& rect, CSystemComponent* keypadSource)
    : CPK7Window(page, rect), m_client(std::make_unique<CPK7ServerClient>()) {
    if (keypadSource) AddChild(std::make_unique<CPK7AudioKeypadView>(page, rect, keypadSource->ID(), m_client.get()));
}
