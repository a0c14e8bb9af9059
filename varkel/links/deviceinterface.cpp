/*
 * Forwards a link's port calls to the bridge that CommThread finds, and answers 0 when there is
 * none. It also supplies the defaults that a link type overrides, and keeps the line settings,
 * which are saved straight after the two client settings of the base class.
 */
#include "varkel/links/deviceinterface.h"

#include "common/qmfile.h"
#include "varkel/links/bridge.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/links/networkbridge.h"

CDeviceInterface::CDeviceInterface(CDeviceInterfaceDef* def, int param1, int param2)
    : CTraceProducer(def ? def->DisplayName() : CQMString()), m_pDef(def), m_nParam1(param1), m_nParam2(param2) {}

CDeviceInterface::CDeviceInterface(int param1, int param2, const CQMString& name)
    : CTraceProducer(name), m_nParam1(param1), m_nParam2(param2) {}

CDeviceInterface::~CDeviceInterface() = default;

CNumericInput* CDeviceInterface::InputByUserData(int userData) const { return m_inputs.ByUserData(userData); }

CNumericInput* CDeviceInterface::AddNewInput(const CQMString& name) { return m_inputs.AddNew(name); }

int CDeviceInterface::NInputs() const { return m_inputs.Count(); }

int CDeviceInterface::InterfaceType() const {
    // The definition's id wins; without a definition the bridge's type stands in, and with neither
    // the result is 0.
    if (m_pDef) return m_pDef->InterfaceID();
    CBridge* bridge = CommThread();
    return bridge ? bridge->InterfaceType() : 0;
}

int CDeviceInterface::CanAccept(int) { return 0; }
// Drops the component id, so a link that overrides just the one-argument form answers both when
// called through the base.
int CDeviceInterface::CanAccept(int typeId, int) { return CanAccept(typeId); }
int CDeviceInterface::ProcessIncomingData(const std::uint8_t*, int) { return 1; }
int CDeviceInterface::ProcessPeerSendData(const std::uint8_t*, int n) { return n; }
// Drops the socket: a link that does not answer its peer there needs to override
// ProcessPeerSendData alone.
int CDeviceInterface::HandlePeerSendData(int, const std::uint8_t* bytes, int n) { return ProcessPeerSendData(bytes, n); }

int CDeviceInterface::ReadClientData(CQMFile* file, int version) {
    // The six values are collected before any is stored, so a short file leaves m_serial whole,
    // though the two client settings are already replaced by then.
    std::int32_t v[6];
    if (!CBridgeClient::ReadClientData(file, version)) return 0;
    for (auto& value : v)
        if (!file->ReadInt(value)) return 0;
    SetDefaultSerial(v[0], v[1], v[2], v[3], v[4], v[5]);
    return 1;
}

int CDeviceInterface::WriteClientData(CQMFile* file, int version) {
    const platform::SerialSettings& s = m_serial;
    // The order must stay that of ReadClientData. The base call comes first and also refuses a
    // null file, so the writes after it have one to work on.
    return CBridgeClient::WriteClientData(file, version) && file->WriteInt(s.portMode) &&
                   file->WriteInt(s.baud) && file->WriteInt(s.flow) && file->WriteInt(s.parity) &&
                   file->WriteInt(s.dataBits) && file->WriteInt(s.stopBits)
               ? 1
               : 0;
}

void CDeviceInterface::SetDefaultSerial(int portMode, int baud, int flow, int parity, int dataBits, int stopBits) {
    m_serial = {portMode, baud, flow, parity, dataBits, stopBits};
}

void CDeviceInterface::SetBridge(CBridge* bridge) {
    // The pointer is kept beside the id, so CommThread does not depend on the system finding the
    // bridge by its id.
    m_pBridge = bridge;
    CBridgeClient::SetBridge(bridge);
}

CBridge* CDeviceInterface::CommThread() const { return m_pBridge ? m_pBridge : Bridge(); }

CNetworkBridge* CDeviceInterface::NetworkBridge() const { return dynamic_cast<CNetworkBridge*>(CommThread()); }

int CDeviceInterface::PortOpen() const {
    CBridge* bridge = CommThread();
    return bridge ? bridge->PortOpen() : 0;
}

int CDeviceInterface::Write(const void* bytes, int n) {
    CBridge* bridge = CommThread();
    // An empty write still reaches the bridge, whereas Read turns away a count of 0.
    return bridge && n >= 0 ? bridge->Write(bytes, n) : 0;
}

int CDeviceInterface::ReadByte(std::uint8_t* byte, std::uint32_t timeoutMs) {
    const int r = Read(byte, 1, timeoutMs);
    // Every negative result becomes -1.
    return r < 0 ? -1 : r;
}

int CDeviceInterface::Read(void* buffer, int n, std::uint32_t timeoutMs) {
    CBridge* bridge = CommThread();
    return bridge && n > 0 ? bridge->Read(buffer, n, timeoutMs) : 0;
}

int CDeviceInterface::GetCTS(int* cts) {
    CBridge* bridge = CommThread();
    return bridge && cts ? bridge->GetCTS(cts) : 0;
}

int CDeviceInterface::SetOutputLine(int on) {
    CBridge* bridge = CommThread();
    return bridge ? bridge->SetOutputLine(on) : 0;
}
