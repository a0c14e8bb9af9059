// A music source's audio service, level by level, on the remote's library stack.
#include "drivers/pk7drv/pk7audioservicewnd.h"

#include "common/qmmsg.h"
#include "drivers/pk7drv/pk7basewindow.h"
#include "varkel/audio/audioservice.h"

namespace {

constexpr std::uint32_t kAddColor = 0xFF0000;
constexpr std::uint32_t kPlayColor = 0x00FF00;

}  // namespace

CPK7AudioServiceWnd::CPK7AudioServiceWnd(CPK7BaseWindow* page, const CQMRect& rect, CPK7ServerClient* client, CAudioSystem* system,
                                         CPK7StackWindow* stack, int param1, int param2, const CQMString& name, CAudioService* service)
    : CPK7MediaLibWnd(page, rect, client, system, stack, kService, param1, param2), m_pService(service), m_name(name) {
    SendBrowse(param1, param2, kList);
}

// Level requests and item commands share this record, and the action tells them apart. Without a
// service the ID sent is 0.
void CPK7AudioServiceWnd::SendBrowse(int context, int entry, int action) {
    if (!ServerClient()) return;
    CQMMSG request(static_cast<std::int16_t>(SinkID()), kMsgServiceBrowse);
    PutServiceBrowse(request, m_pService ? m_pService->ID() : 0, context, entry, action, Param2());
    ServerClient()->DeliverRecord(&request);
}

void CPK7AudioServiceWnd::OnRecord(CQMMSG* record) {
    const std::optional<std::vector<ServiceEntry>> entries = ReadServiceLevel(*record);
    if (!entries) return;
    // The selection survives a reload by row, not by entry: row 3 stays selected even if another
    // entry now stands there.
    const int selected = Selected();
    Clear();
    SetSelection(selected, false);
    // The flags become Value1 and the ID Value2, which the methods below read back.
    for (const ServiceEntry& entry : *entries)
        AddItem(std::make_unique<CPK7MediaItem>(entry.name, 0, CQMString(), entry.flags, entry.id, entry.id));
    ClearTextColumn();
    Redraw();
}

// No selection gives 0, so each flag test on the result fails.
int CPK7AudioServiceWnd::SelectedFlags() const {
    const auto* entry = dynamic_cast<const CPK7MediaItem*>(SelectedItem());
    return entry ? entry->Value1() : 0;
}

bool CPK7AudioServiceWnd::CanPlay() { return (SelectedFlags() & kPlays) != 0; }

bool CPK7AudioServiceWnd::CanAdd() { return (SelectedFlags() & kAdds) != 0; }

void CPK7AudioServiceWnd::Select(int index) {
    // The flags are compared as a whole: an entry that opens and also plays is not preselected,
    // and goes to the base class as it is.
    const auto* entry = dynamic_cast<const CPK7MediaItem*>(Item(index));
    // An entry that only opens a level opens on the first touch.
    if (entry && entry->Value1() == kOpens) SetSelection(index, true);
    CPK7MediaLibWnd::Select(index);
}

void CPK7AudioServiceWnd::OpenSelected() {
    const auto* entry = dynamic_cast<const CPK7MediaItem*>(SelectedItem());
    if (!entry || !(entry->Value1() & kOpens)) return;
    // Shown again on the way back, a level must not open its entry once more.
    const CQMString name = entry->Text();
    const int id = entry->Value2();
    ClearSelection();
    // This level's Param2 becomes the new level's first parameter and the entry's ID its second.
    // Opening entry 9 on a level made with (4, 7) makes one with (7, 9), whose constructor then
    // requests its list.
    PushList(std::make_unique<CPK7AudioServiceWnd>(Owner(), Rect(), ServerClient(), AudioSystem(), Stack(), Param2(), id, name, m_pService));
    // The new level has no entries until its answer arrives, so there is nothing yet for the soft
    // keys to play or add.
    if (Owner()) Owner()->SetSoftKeys(CQMString(), CQMString(), true);
}

// Tests the entry's own flag again, so a command it does not allow sends nothing, flashes nothing
// and returns false.
bool CPK7AudioServiceWnd::SendItemCommand(int play) {
    const auto* entry = dynamic_cast<const CPK7MediaItem*>(SelectedItem());
    if (!entry || !(entry->Value1() & (play ? kPlays : kAdds))) return false;
    // The context is the level's own Param2: on a level made with (4, 7), playing entry 9 sends
    // context 7 and entry 9.
    SendBrowse(Param2(), entry->Value2(), play ? kPlay : kAdd);
    FlashSelection(play ? kPlayColor : kAddColor, 1);
    return true;
}
