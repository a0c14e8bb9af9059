// A music source's audio service, level by level, on a keypad's music stack.
#include "drivers/korbixdrv/ukoaudioservicewnd.h"

#include "common/qmmsg.h"
#include "varkel/audio/audioservice.h"

namespace {

constexpr std::uint32_t kAddBlink = 0xFF0000;
constexpr std::uint32_t kPlayBlink = 0x00FF00;

// The row actions Add, Play and Go (bits 0 to 2) as the entry's flags allow them.
std::uint8_t ActionMask(int flags) {
    return static_cast<std::uint8_t>(((flags & kServiceAdds) ? 1 : 0) | ((flags & kServicePlays) ? 2 : 0) | ((flags & kServiceOpens) ? 4 : 0));
}

}  // namespace

CUKOAudioServiceWnd::CUKOAudioServiceWnd(CUKOQM* keypad, const CQMRect& rect, CUKOServerClient* client, CAudioSystem* system,
                                         CUKOStackWindow* stack, int param1, int param2, const CQMString& name, CAudioService* service)
    : CUKOMediaLibWnd(keypad, rect, client, system, stack, kMusicService, param1, param2), m_pService(service), m_name(name) {
    SendBrowse(param1, param2, kServiceList);
}

void CUKOAudioServiceWnd::SendBrowse(int context, int entry, int action) {
    if (!Client()) return;
    CQMMSG request(static_cast<std::int16_t>(SinkID()), kMsgServiceBrowse);
    PutServiceBrowse(request, m_pService ? m_pService->ID() : 0, context, entry, action, Param2());
    Client()->DeliverRecord(&request);
}

void CUKOAudioServiceWnd::OnRecord(CQMMSG* record) {
    const std::optional<std::vector<ServiceEntry>> entries = ReadServiceLevel(*record);
    if (!entries) return;
    Clear();
    for (const ServiceEntry& entry : *entries) {
        auto item = std::make_unique<CUKOMediaItem>(entry.name, 0, CQMString(), entry.flags, entry.id, entry.id);
        item->SetActionMask(ActionMask(entry.flags));
        AddItem(std::move(item));
    }
    Redraw();
}

void CUKOAudioServiceWnd::Select(int index) {
    const auto* entry = dynamic_cast<const CUKOMediaItem*>(Item(index));
    if (!entry) return;
    CUKOMediaLibWnd::Select(index);
    // An entry that only opens a level opens on the touch.
    if (entry->Value1() == kServiceOpens) OpenSelected();
}

void CUKOAudioServiceWnd::OnAction(const CUKORowAction& action) {
    const auto* entry = dynamic_cast<const CUKOMediaItem*>(Item(Selected()));
    if (!entry) return;
    if (action.id == kGoAction) {
        OpenSelected();
        return;
    }
    if (action.id != kAddAction && action.id != kPlayAction) return;
    const bool play = action.id == kPlayAction;
    SendBrowse(Param2(), entry->Value2(), play ? kServicePlay : kServiceAdd);
    FlashSelection(play ? kPlayBlink : kAddBlink);
}

void CUKOAudioServiceWnd::OpenSelected() {
    const auto* entry = dynamic_cast<const CUKOMediaItem*>(Item(Selected()));
    if (!entry) return;
    // Shown again on the way back, a level must not open its entry once more.
    const CQMString name = entry->Text();
    const int id = entry->Value2();
    Deselect();
    PushList(std::make_unique<CUKOAudioServiceWnd>(Keypad(), Rect(), Client(), AudioSystem(), Stack(), Param2(), id, name, m_pService));
}
