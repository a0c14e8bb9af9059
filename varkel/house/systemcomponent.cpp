#include "varkel/house/systemcomponent.h"

#include <algorithm>

#include "common/qmfile.h"
#include "varkel/house/eventserver.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/serverhost.h"

CSystemComponent::CSystemComponent(CSystemComponentDef* def) : m_pDef(def) {}

CSystemComponent::~CSystemComponent() = default;

int CSystemComponent::ComponentType() const { return m_nTypeID ? m_nTypeID : m_pDef ? m_pDef->TypeID() : 0; }

CQMString CSystemComponent::TypeName() const { return m_pDef ? m_pDef->TypeName() : CQMString(); }

int CSystemComponent::ReadData(CQMFile* file, int) {
    std::int32_t id = 0;
    CQMString name;
    if (!file || !file->ReadInt(id) || !file->ReadString(name)) return 0;
    m_nID = id;
    m_name = name;
    return 1;
}

int CSystemComponent::WriteData(CQMFile* file, int) {
    return file && file->WriteInt(m_nID) && file->WriteString(m_name) ? 1 : 0;
}

void CSystemComponent::Install() { RegisterEventServer(); }

void CSystemComponent::UnInstall() { CEventServer::DeleteAllByOwner(m_nID); }

int CSystemComponent::LoadConfigDropList(CQMMSG*) { return 0; }

void CSystemComponent::SetConfigDropList(int) {}

void CSystemComponent::AddComponentSink(CServerClient* client, std::int16_t sinkId) {
    if (!client) return;
    std::lock_guard<std::mutex> lock(m_sinkMutex);
    const std::pair<CServerClient*, std::int16_t> sink{client, sinkId};
    if (std::find(m_componentSinks.begin(), m_componentSinks.end(), sink) == m_componentSinks.end()) m_componentSinks.push_back(sink);
}

void CSystemComponent::RemoveComponentSink(CServerClient* client, std::int16_t sinkId) {
    std::lock_guard<std::mutex> lock(m_sinkMutex);
    const std::pair<CServerClient*, std::int16_t> sink{client, sinkId};
    m_componentSinks.erase(std::remove(m_componentSinks.begin(), m_componentSinks.end(), sink), m_componentSinks.end());
}

void CSystemComponent::RemoveComponentSinks(CServerClient* client) {
    std::lock_guard<std::mutex> lock(m_sinkMutex);
    std::erase_if(m_componentSinks, [&](const auto& sink) { return sink.first == client; });
}

int CSystemComponent::NComponentSinks() const {
    std::lock_guard<std::mutex> lock(m_sinkMutex);
    return static_cast<int>(m_componentSinks.size());
}

int CSystemComponent::SendToComponentSinks(CQMMSG& msg) {
    std::vector<std::pair<CServerClient*, std::int16_t>> sinks;
    {
        std::lock_guard<std::mutex> lock(m_sinkMutex);
        sinks = m_componentSinks;
    }
    int reached = 0;
    for (const auto& [client, sinkId] : sinks) {
        if (CServerHost::SendToClient(client, sinkId, msg)) {
            ++reached;
        } else {
            RemoveComponentSink(client, sinkId);
        }
    }
    return reached;
}
