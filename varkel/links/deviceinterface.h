#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "common/qmstring.h"
#include "platform/serialport.h"
#include "varkel/house/numericinputlist.h"
#include "varkel/house/settingtable.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/traceproducer.h"

class CDeviceInterfaceDef;
class CNetworkBridge;
class CNumericInput;
class CQMMSG;

// A link object: the port or bus over which components reach their devices, or a component that
// is its own port. The core runs it on its bridge's thread: for a serial port the comm loop
// (HasCommand, ProcessCommand, ProcessIncomingData), for TCP the link's own Run.
class CDeviceInterface : public CBridgeClient, public CTraceProducer {
public:
    explicit CDeviceInterface(CDeviceInterfaceDef* def, int param1 = 0, int param2 = 0);
    CDeviceInterface(int param1, int param2, const CQMString& name);
    ~CDeviceInterface() override;

    CDeviceInterfaceDef* Definition() const { return m_pDef; }
    // The interface id of the link type (the bridge's, when there is no definition).
    int InterfaceType() const;
    // The two link parameters, whose meaning is the core's.
    int Param1() const { return m_nParam1; }
    int Param2() const { return m_nParam2; }

    virtual int CanAccept(int typeId);
    virtual int CanAccept(int typeId, int componentId);
    virtual int HasCommand() { return 0; }
    virtual int ProcessCommand() { return 1; }
    virtual int ProcessIncomingData(const std::uint8_t* bytes, int n);
    // Bytes that another party sent on the line.
    virtual int ProcessPeerSendData(const std::uint8_t* bytes, int n);
    // The same with the socket of the peer the bytes came from, for a link that answers it there.
    virtual int HandlePeerSendData(int peerSocket, const std::uint8_t* bytes, int n);
    // Asked by the comm thread once every status-query period while the port is open.
    virtual int ProcessStatusQuery() { return 1; }
    static constexpr std::uint32_t kDefaultStatusQueryMs = 2000;
    std::uint32_t StatusQueryPeriod() const { return m_nStatusQueryMs; }
    void SetStatusQueryPeriod(std::uint32_t ms) { m_nStatusQueryMs = ms; }
    // The configuration client's reset of the link (a hand-written house asks for it).
    virtual void Reset() {}
    virtual void OnInterfaceIdle() {}
    // The link's option list for the configuration client (false: it has none) and its choice.
    virtual int LoadConfigDropList(CQMMSG*) { return 0; }
    virtual void SetConfigDropList(int) {}
    // A setting the house file gives the link by name (0: no such setting, or the text refused)
    // and the settings for the configuration client (0: it declares none); the base serves those
    // of its setting table.
    virtual int SetSetting(const std::string& name, const std::string& text) { return m_settings.Set(name, text); }
    virtual int GetConfig(CQMMSG* msg) { return m_settings.PutConfig(msg); }
    CSettingTable& Settings() { return m_settings; }
    const CSettingTable& Settings() const { return m_settings; }
    virtual void OnInterfaceInit() {}
    // The body of a TCP link's thread, until the bridge's shut-down flag is set.
    virtual int Run() { return 0; }
    virtual int LinkKind() { return 0; }
    // Client data of a component that is its own port: the bridge-client part and the line settings.
    int ReadClientData(CQMFile* file, int version) override;
    int WriteClientData(CQMFile* file, int version) override;

    // The line settings the core opens the port with, before the house file's own.
    void SetDefaultSerial(int portMode, int baud, int flow, int parity, int dataBits, int stopBits);
    const platform::SerialSettings& SerialSettings() const { return m_serial; }

    // The core hands in the bridge that owns the link's port when it makes it.
    void SetBridge(CBridge* bridge) override;
    // Link state from the bridge: a port is about to be opened or a peer connected to; that
    // failed, or the line or the peer was lost (Connected follows with 0 when it had been up).
    virtual void Connecting() {}
    virtual void ConnectionError() {}

    // The link's comm thread (its bridge), or null when the house gave it no port.
    CBridge* CommThread() const;
    CNetworkBridge* NetworkBridge() const;
    // The port: open, write (nonzero when every byte went), reads that wait up to timeoutMs (the
    // count read; negative when the port failed).
    int PortOpen() const;
    int Write(const void* bytes, int n);
    int ReadByte(std::uint8_t* byte, std::uint32_t timeoutMs);
    int Read(void* buffer, int n, std::uint32_t timeoutMs);
    // The port's modem lines (nonzero on success): CTS into *cts, the output line set to 0 or 1.
    int GetCTS(int* cts);
    int SetOutputLine(int on);

    // The link's sensor inputs, which it owns: the one with that user data (null when none), and a
    // new one of that name with an id of its own.
    CNumericInput* InputByUserData(int userData) const;
    CNumericInput* AddNewInput(const CQMString& name);
    int NInputs() const;

private:
    CDeviceInterfaceDef* m_pDef = nullptr;
    int m_nParam1 = 0;
    int m_nParam2 = 0;
    platform::SerialSettings m_serial;
    CBridge* m_pBridge = nullptr;
    std::uint32_t m_nStatusQueryMs = kDefaultStatusQueryMs;
    CNumericInputList m_inputs;
    CSettingTable m_settings;
};
