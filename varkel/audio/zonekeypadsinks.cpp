// The panels that show a zone's keypad page, and the page's push to them.
#include <algorithm>

#include "common/qmmsg.h"
#include "varkel/audio/audiozone.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/serverhost.h"

// The controller counts clients, not sinks: a client is a keypad client while it has a sink.
void CAudioZone::SyncKeypadClients() {
    std::vector<CServerClient*> clients;
    for (const KeypadSink& entry : m_keypadSinks)
        if (std::find(clients.begin(), clients.end(), entry.client) == clients.end()) clients.push_back(entry.client);
    m_keypadClients = std::move(clients);
}

bool CAudioZone::AddKeypadSink(CServerClient* client, std::int16_t sink, int layoutParam) {
    std::lock_guard<std::mutex> lock(m_keypadLock);
    const std::size_t before = m_keypadClients.size();
    const auto found = std::find_if(m_keypadSinks.begin(), m_keypadSinks.end(),
                                    [&](const KeypadSink& entry) { return entry.client == client && entry.sink == sink; });
    if (found != m_keypadSinks.end()) return false;
    m_keypadSinks.push_back({client, sink, layoutParam});
    SyncKeypadClients();
    return m_keypadClients.size() != before;
}

bool CAudioZone::RemoveKeypadSink(CServerClient* client, std::int16_t sink) {
    std::lock_guard<std::mutex> lock(m_keypadLock);
    const std::size_t before = m_keypadClients.size();
    std::erase_if(m_keypadSinks, [&](const KeypadSink& entry) { return entry.client == client && entry.sink == sink; });
    SyncKeypadClients();
    return m_keypadClients.size() != before;
}

bool CAudioZone::RemoveKeypadClient(CServerClient* client) {
    std::lock_guard<std::mutex> lock(m_keypadLock);
    const std::size_t before = m_keypadClients.size();
    std::erase_if(m_keypadSinks, [&](const KeypadSink& entry) { return entry.client == client; });
    SyncKeypadClients();
    return m_keypadClients.size() != before;
}

void CAudioZone::PutKeypadPage(CQMMSG* record, int layoutParam) {
    std::lock_guard<std::mutex> lock(m_keypadLock);
    record->PutInt(m_nID);
    m_shownKeypad.LoadControls(record, layoutParam);
}

// On the controller's thread, right after it built the page: the page is shown as it now stands,
// and each sink gets it in its client's layout.
void CAudioZone::InvalidateKeypad() {
    CCallLog::Record("InvalidateKeypad(%d)", m_nID);
    ++m_nKeypadInvalidations;
    std::vector<KeypadSink> sinks;
    {
        std::lock_guard<std::mutex> lock(m_keypadLock);
        m_shownKeypad.RemoveAllControls();
        for (int i = 0; i < m_keypad.NControls(); ++i) m_shownKeypad.AddControl(new CControlDef(m_keypad.Control(i)));
        sinks = m_keypadSinks;
    }
    for (const KeypadSink& entry : sinks) {
        CQMMSG page(entry.sink, kMsgKeypadPage);
        PutKeypadPage(&page, entry.layoutParam);
        CServerHost::SendToClient(entry.client, entry.sink, page);
    }
}
