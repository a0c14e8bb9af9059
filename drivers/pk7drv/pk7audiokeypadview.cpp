#include "drivers/pk7drv/pk7audiokeypadview.h"

#include "common/qmmsg.h"
#include "drivers/pk7drv/pk7audiocontrol.h"
#include "drivers/pk7drv/pk7audiotextview.h"
#include "drivers/pk7drv/pk7device.h"
#include "varkel/house/controldef.h"
#include "varkel/house/systemcomponent.h"

namespace {

constexpr std::int16_t kAskKeypad = 4634;
constexpr std::int32_t kKeypadLayout = 1;

}  // namespace

CPK7AudioKeypadView::CPK7AudioKeypadView(CPK7BaseWindow* page, const CQMRect& rect, int componentId, CPK7ServerClient* client)
    : CPK7Window(page, rect), CPK7SocketSink(client), m_nComponentID(componentId) {
    if (!client) return;
    CPK7AudioTextView::WatchText(*client, SinkID(), m_nComponentID);
    CQMMSG ask(static_cast<std::int16_t>(SinkID()), kAskKeypad);
    ask.PutInt(m_nComponentID);
    client->DeliverRecord(&ask);
}

// A 4725 of kind 1 is this keypad's layout; others are the text views' (read position reset).
// A layout that announces more definitions than it holds keeps the whole ones.
void CPK7AudioKeypadView::OnRecord(CQMMSG* record) {
    if (record->MessageID() != CPK7AudioTextView::kMsgText) return;
    std::int32_t kind = 0;
    if (!record->GetInt(&kind) || kind != kKeypadLayout) {
        record->ResetRead();
        return;
    }
    DeleteChildren();
    std::int32_t count = 0;
    record->GetInt(&count);
    for (std::int32_t i = 0; i < count; ++i) {
        CControlDef def;
        if (def.Read(record) != 1) break;
        // Keys that held keypad views would nest them without end, each asking the core again.
        if (def.m_type == kKeypadViewType) continue;
        if (std::unique_ptr<CPK7Window> control = CreateAudioControl(Owner(), Client(), nullptr, Rect(), CPK7Device::kNone, def))
            AddChild(std::move(control));
    }
    if (WasPainted()) Redraw();
}

CPK7AudioKeypadContainer::CPK7AudioKeypadContainer(CPK7BaseWindow* page, const CQMRect& rect, CSystemComponent* keypadSource)
    : CPK7Window(page, rect), m_client(std::make_unique<CPK7ServerClient>()) {
    if (keypadSource) AddChild(std::make_unique<CPK7AudioKeypadView>(page, rect, keypadSource->ID(), m_client.get()));
}
