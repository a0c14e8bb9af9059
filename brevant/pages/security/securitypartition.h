#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/core/sink.h"
#include "brevant/pages/security/securitymode.h"
#include "common/messagesink.h"
#include "common/qmstring.h"

class CQMMSG;

// The panel's model of one partition of the house's security system: its arming modes, zones,
// status word and the system's fault texts. It is subscribed at the controller while at least
// one window watches it, and tells its windows (partition id, -1) after every status reply.
class CSecurityPartition : public CSinkServer, public CMessageSink {
public:
    enum : std::int16_t {
        kMsgChanged = 1002,
        kMsgSubscribe = 1009,
        kMsgUnsubscribe = 1011,
        kMsgStatusRequest = 1013,
        kMsgStatus = 1014,
        kMsgDisarm = 1060,
        kMsgArm = 1062,
        kMsgDefinitionRequest = 1090,
        kMsgDefinition = 1091,
    };
    // status word
    static constexpr int kArmed = 0x1;
    static constexpr int kReady = 0x4;
    static constexpr int kReadyOther = 0x8;
    static constexpr int kAlarm = 0x10;
    static constexpr int kFireAlarm = 0x20;
    static constexpr int kEntryDelay = 0x40;
    static constexpr int kExitDelay = 0x80;
    static constexpr int kOffline = 0x100;
    // zone state
    static constexpr int kZoneBypassed = 0x2;
    static constexpr int kZoneFaulted = 0x4;
    static constexpr int kZoneNotOK = 0x8;
    // flags
    static constexpr int kModeChangeWhileArmed = 0x8;

    // From the definition record at its read position (it reads exactly one), or empty for none.
    // Sends nothing.
    explicit CSecurityPartition(CQMMSG* definition);
    ~CSecurityPartition() override;

    // The first window subscribes the model, the last one to leave ends the subscription.
    void AddSink(CObjectSink* sink) override;
    void RemoveSink(CObjectSink* sink) override;
    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int connected) override;

    void RequestStatus();
    // Index 0 of the shown modes disarms, any other arms in that mode; sender 0, no reply. The
    // disarm position never goes out without a code: false then, and nothing is sent.
    bool SendArmCommand(int index, const CQMString& code);

    // Shown modes only.
    int GetModeCount() const;
    const CSecurityMode* GetMode(int index) const;
    // Any mode, shown or not.
    const CSecurityMode* FindMode(int modeId) const;
    int GetCurrentModeIndex() const;
    CQMString GetCurrentModeName() const;
    bool IsArmed() const { return (m_nStatus & kArmed) != 0; }
    bool IsReady() const;
    bool AllowsModeChangeWhileArmed() const { return (m_nFlags & kModeChangeWhileArmed) != 0; }
    int GetFaultCount() const { return static_cast<int>(m_faults.size()); }
    CQMString GetFault(int index) const;

    const CQMString& GetName() const { return m_name; }
    int GetPartitionID() const { return m_nPartitionID; }
    int GetSystemID() const { return m_nSystemID; }
    int GetFlags() const { return m_nFlags; }
    int GetStatus() const { return m_nStatus; }
    const std::vector<CSecurityZone>& GetZones() const { return m_zones; }
    bool IsSubscribed() const { return m_bSubscribed != 0; }

private:
    void ReadDefinition(CQMMSG* record);
    void ReadStatus(CQMMSG* record);
    void Subscribe();
    void Unsubscribe();
    void SendSubscription();
    int CurrentModeID() const { return static_cast<int>(static_cast<std::uint32_t>(m_nStatus) >> 16); }

    CQMString m_name;
    int m_nPartitionID = -1;
    int m_nSystemID = -1;
    int m_nFlags = 0;
    std::vector<CSecurityMode> m_modes;
    int m_nStatus = kOffline;
    std::vector<CQMString> m_faults;
    std::vector<CSecurityZone> m_zones;
    int m_bSubscribed = 0;
};
