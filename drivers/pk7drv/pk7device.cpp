#include "drivers/pk7drv/pk7device.h"

#include "drivers/pk7drv/pk7server.h"
#include "varkel/links/bridge.h"

CPK7Device::CPK7Device(CSystemComponentDef* def) : CSystemComponent(def), CTraceProducer(CQMString("PK7")) {}

void CPK7Device::SetBridge(CBridge* bridge) {
    CBridgeClient::SetBridge(bridge);
    m_pServer = bridge ? dynamic_cast<CPK7Server*>(bridge->DeviceInterface()) : nullptr;
}

void CPK7Device::UpdateTraceName() {
    CQMString name("PK7:");
    CQMString own = Name();
    name += static_cast<const char16_t*>(own);
    SetProducerName(name);
}

bool CPK7Device::Service(CPK7Server& server) {
    bool sent = false;
    for (const auto& stream : m_streams) sent = stream->Pump(server, m_peer) || sent;
    return sent;
}

CPK7Stream* CPK7Device::FindStream(std::uint8_t streamId) {
    for (const auto& stream : m_streams)
        if (stream->StreamID() == streamId) return stream.get();
    return nullptr;
}

void CPK7Device::SendAck(std::uint8_t streamId, std::uint8_t sequence) {
    if (m_pServer) m_pServer->SendAck(streamId, sequence, m_peer);
}

const CPK7ResourceFile* CPK7Device::FontFile() { return m_pServer ? m_pServer->FontFile(false) : nullptr; }

std::uint16_t CPK7Device::NextDrawingNumber() {
    m_drawingTimer.Restart();
    return m_nDrawingNumber++;
}
