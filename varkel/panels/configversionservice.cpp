#include "varkel/panels/configversionservice.h"

#include "common/qmmsg.h"
#include "varkel/panels/clientlink.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/system/system.h"

namespace {

int Version() {
    CSystem* system = CSystem::Instance();
    return system ? system->ConfigVersion() : 1;
}

}  // namespace

CConfigVersionService::CConfigVersionService() : m_nPushed(Version()), m_nSeen(m_nPushed) {}

void CConfigVersionService::Answer(CClientLink& link, CQMMSG& record) {
    CQMMSG answer(record.SenderID(), kMsgConfigVersion + 1);
    answer.PutInt(Version());
    link.Send(answer);
}

void CConfigVersionService::Tick(std::uint32_t now) {
    const int version = Version();
    if (version != m_nSeen) {
        m_nSeen = version;
        m_dwSeenAt = now;
        return;
    }
    if (version == m_nPushed || now - m_dwSeenAt < kSettleMs) return;
    CQMMSG changed(CServerHost::kBroadcastSink, kMsgConfigVersion + 1);
    changed.PutInt(version);
    const int panels = CServerHost::Broadcast(changed);
    m_nPushed = version;
    CSystem::Report("configuration version %d: %d panels told to rebuild their pages", version, panels);
}
