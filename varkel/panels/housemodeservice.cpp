/*
 * Connects the house's mode to the panels and to the saved state. List and current-mode requests
 * are answered directly to the asker. A selection goes to CHouseModes, and the change comes back
 * through the listener call ModeSelected, which saves the mode and broadcasts it. Configure
 * restores the saved mode, so the state must be loaded before it runs.
 */
#include "varkel/panels/housemodeservice.h"

#include "common/qmmsg.h"
#include "varkel/house/housemodes.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/servicestate.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/system/system.h"

namespace {

constexpr std::int16_t kMsgModeChanged = 100;
constexpr std::int16_t kMsgAskMode = 110;
constexpr std::int16_t kMsgMode = 111;
constexpr std::int16_t kMsgSelectMode = 112;
constexpr std::int16_t kMsgModeList = 8228;

// Shared by the answer 111 and the broadcast 100, so both carry the same two values.
void PutMode(CQMMSG& record) {
    record.PutInt(CHouseModes::Current());
    record.PutInt(0);
}

}  // namespace

void CHouseModeService::Configure(const std::vector<CHouseMode>& modes) {
    const auto saved = m_state.Get(kStateKey);
    // A missing or non-integer saved value starts the house in mode 0.
    const int current = saved && saved->is_number_integer() ? saved->get<int>() : 0;
    CHouseModes::Set(modes, current);
    // Comparing after Set shows whether the saved number was accepted; with nothing saved there is
    // nothing to report.
    if (saved && CHouseModes::Current() != current)
        CSystem::Report("house modes: the saved mode %s is not among the house's modes; the house is in mode 0", saved->dump().c_str());
}

std::vector<std::int16_t> CHouseModeService::Records() const { return {kMsgAskMode, kMsgSelectMode, kMsgModeList}; }

void CHouseModeService::Answer(CClientLink& link, CQMMSG& record) {
    record.ResetRead();
    switch (record.MessageID()) {
    case kMsgModeList: {
        const std::vector<CHouseMode> modes = CHouseModes::Modes();
        // The list's answer is the request's id plus one, 8229: a count, then a name and an icon
        // for each mode.
        CQMMSG answer(record.SenderID(), kMsgModeList + 1);
        answer.PutInt(static_cast<std::int32_t>(modes.size()));
        for (const CHouseMode& mode : modes) {
            answer.PutString(CQMString(mode.name.c_str()));
            answer.PutString(CQMString(mode.icon.c_str()));
        }
        return link.Send(answer);
    }
    case kMsgAskMode: {
        CQMMSG answer(record.SenderID(), kMsgMode);
        PutMode(answer);
        return link.Send(answer);
    }
    // Of the three ids in Records, only the selection 112 is left here.
    default:
        return Select(link, record);
    }
}

void CHouseModeService::Select(CClientLink& link, CQMMSG& record) {
    std::int32_t mode = 0;
    if (!record.GetInt(&mode)) return m_faults.Trace(link.Client().ID(), record.MessageID(), "has no mode");
    // A refused mode is traced and gets no answer.
    if (!CHouseModes::Select(mode))
        return m_faults.Trace(link.Client().ID(), record.MessageID(), "names a mode the house does not have (" + std::to_string(mode) + ")");
    CSystem::Report("house modes: client %d puts the house in mode %d", link.Client().ID(), mode);
}

// Saves first, then tells the panels; Select itself sends no record to the asker, which relies on
// this broadcast.
void CHouseModeService::ModeSelected(int mode) {
    m_state.Set(kStateKey, mode);
    CQMMSG changed(CServerHost::kBroadcastSink, kMsgModeChanged);
    PutMode(changed);
    CServerHost::Broadcast(changed);
}
