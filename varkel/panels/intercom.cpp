#include "varkel/panels/intercom.h"

#include <algorithm>
#include <string>

#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/epochtime.h"
#include "varkel/panels/panelname.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/system/system.h"

namespace {

constexpr std::int16_t kMsgListChanged = 8005;
constexpr std::int16_t kMsgHeard = 5128;
constexpr std::int16_t kMsgHeardEnds = 5129;
constexpr std::int16_t kMsgSound = 6006;

void SendOn(CServerClient* client, CQMMSG& record) { CServerHost::SendToClient(client, CServerHost::kBroadcastSink, record); }

}  // namespace

// The logged-in panels, tablet monitors left out.
std::vector<CServerClient*> CIntercom::Panels() const {
    std::vector<CServerClient*> panels = CServerHost::Clients();
    std::erase_if(panels, [](const CServerClient* client) { return client->m_nPlatformCode == kTabletMonitorBuild.platformCode; });
    return panels;
}

bool CIntercom::Answer(CClientLink& link, CQMMSG& record) {
    switch (record.MessageID()) {
    case kMsgList:
        List(link, record);
        return false;
    case kMsgCall:
        Dial(link, record);
        return false;
    case kMsgHangUp: {
        Call* call = CallOf(&link.Client());
        if (!call || call->caller != &link.Client()) {
            m_faults.Trace(link.Client().ID(), record.MessageID(), "ends no call of its own");
            return false;
        }
        End(static_cast<std::size_t>(call - m_calls.data()), &link.Client());
        return true;
    }
    default:
        Relay(link, record);
        return false;
    }
}

void CIntercom::List(CClientLink& link, CQMMSG& record) {
    m_lists.insert({&link.Client(), record.SenderID()});
    std::vector<CServerClient*> others = Panels();
    std::erase(others, &link.Client());
    CQMMSG answer(record.SenderID(), kMsgList + 1);
    answer.PutInt(static_cast<std::int32_t>(others.size()));
    for (CServerClient* other : others) {
        answer.PutInt(other->ID());
        answer.PutString(CQMString(PanelName(*other).c_str()));
    }
    link.Send(answer);
}

CIntercom::Call* CIntercom::CallOf(const CServerClient* client) {
    const auto found = std::find_if(m_calls.begin(), m_calls.end(), [client](const Call& c) { return c.caller == client || c.callee == client; });
    return found == m_calls.end() ? nullptr : &*found;
}

CServerClient* CIntercom::Other(const Call& call, const CServerClient* side) { return call.caller == side ? call.callee : call.caller; }

void CIntercom::Dial(CClientLink& link, CQMMSG& record) {
    std::int32_t kind = 0, target = 0;
    if (!record.GetInt(&kind) || !record.GetInt(&target)) return m_faults.Trace(link.Client().ID(), record.MessageID(), "is cut short");
    const std::vector<CServerClient*> panels = Panels();
    const auto callee = std::find_if(panels.begin(), panels.end(), [target](const CServerClient* c) { return c->ID() == target; });
    if (callee == panels.end() || *callee == &link.Client() || CallOf(*callee) || CallOf(&link.Client())) {
        CSystem::Report("intercom: client %d's call to %d is not put through (%s)", link.Client().ID(), target,
                        callee == panels.end() ? "no such panel" : *callee == &link.Client() ? "itself" : "busy");
        return;
    }
    m_calls.push_back({&link.Client(), *callee, nullptr, EpochNowMs()});
    CQMMSG ring(0, kMsgCall);
    ring.PutInt(link.Client().ID());
    SendOn(*callee, ring);
}

void CIntercom::DropAudio(Call* call, int clientId, std::int16_t recordId) {
    if (call && call->dropTraced) return;
    if (call) call->dropTraced = true;
    CSystem::Report("intercom: record %d of client %d is dropped (%s)", recordId, clientId,
                    call ? "the other side talks, or it does not" : "in no call");
}

// Half duplex: one side talks at a time, its speech goes to the other side only.
void CIntercom::Relay(CClientLink& link, CQMMSG& record) {
    CServerClient* side = &link.Client();
    Call* call = CallOf(side);
    if (!call) return DropAudio(nullptr, side->ID(), record.MessageID());
    CServerClient* other = Other(*call, side);
    if (record.MessageID() == kMsgTalk) {
        platform::WAVEFORMATEX format{};
        if (call->talker == other || !record.GetData(&format, sizeof format)) return DropAudio(call, side->ID(), record.MessageID());
        call->talker = side;
        CQMMSG heard(0, kMsgHeard);
        heard.PutInt(side->ID());
        heard.PutData(&format, sizeof format);
        return SendOn(other, heard);
    }
    if (call->talker != side) return DropAudio(call, side->ID(), record.MessageID());
    if (record.MessageID() == kMsgSilence) {
        call->talker = nullptr;
        CQMMSG ends(0, kMsgHeardEnds);
        return SendOn(other, ends);
    }
    std::int32_t count = 0;
    if (!record.GetInt(&count) || count < 0 || count > record.DataSize() - record.Position())
        return m_faults.Trace(side->ID(), record.MessageID(), "has a count past its bytes");
    CQMMSG sound(0, kMsgSound);
    sound.PutInt(count);
    sound.PutData(record.DataAtPosition(), count);
    SendOn(other, sound);
}

// The side that stays hears the call end (and first that the other stopped talking, if it did).
void CIntercom::End(std::size_t index, const CServerClient* ender) {
    const Call call = m_calls[index];
    m_calls.erase(m_calls.begin() + static_cast<std::ptrdiff_t>(index));
    const auto lengthMs = static_cast<std::uint32_t>(std::max<std::int64_t>(0, EpochNowMs() - call.startMs));
    m_log.Add(call.startMs, lengthMs, PanelName(*call.caller), PanelName(*call.callee));
    CServerClient* other = Other(call, ender);
    if (call.talker == ender) {
        CQMMSG ends(0, kMsgHeardEnds);
        SendOn(other, ends);
    }
    CQMMSG hangUp(0, kMsgHangUp);
    SendOn(other, hangUp);
}

void CIntercom::Tick() {
    const std::vector<CServerClient*> panels = Panels();
    if (panels == m_panelsListed) return;
    m_panelsListed = panels;
    for (const auto& [client, sink] : m_lists) {
        CQMMSG changed(0, kMsgListChanged);
        CServerHost::SendToClient(client, sink, changed);
    }
}

// A panel that goes ends its calls.
bool CIntercom::ClientGone(CServerClient* client) {
    std::erase_if(m_lists, [client](const auto& entry) { return entry.first == client; });
    bool ended = false;
    while (CallOf(client)) {
        End(static_cast<std::size_t>(CallOf(client) - m_calls.data()), client);
        ended = true;
    }
    return ended;
}
