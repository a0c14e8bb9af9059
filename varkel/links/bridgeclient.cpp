/*
 * Keeps a client's attachment as a bridge id, not a pointer, and has the system look the bridge up
 * at each call.
 */
#include "varkel/links/bridgeclient.h"

#include "common/qmfile.h"
#include "varkel/links/bridge.h"
#include "varkel/system/system.h"

CBridge* CBridgeClient::Bridge() const {
    CSystem* system = CSystem::Instance();
    return system && m_nBridgeID ? system->BridgeByID(m_nBridgeID) : nullptr;
}

void CBridgeClient::SetBridge(CBridge* bridge) { SetBridgeID(bridge ? bridge->BridgeID() : 0); }

int CBridgeClient::ReadClientData(CQMFile* file, int) {
    std::int32_t setting1 = 0, setting2 = 0;
    // Both values go to locals first, so a read that fails halfway leaves the two settings as they
    // were.
    if (!file || !file->ReadInt(setting1) || !file->ReadInt(setting2)) return 0;
    m_nClientSetting1 = setting1;
    m_nClientSetting2 = setting2;
    return 1;
}

int CBridgeClient::WriteClientData(CQMFile* file, int) {
    return file && file->WriteInt(m_nClientSetting1) && file->WriteInt(m_nClientSetting2) ? 1 : 0;
}

void CBridgeClient::Connected(int) {}
