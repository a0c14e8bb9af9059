#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "drivers/haidrv/haiframebuffer.h"
#include "drivers/haidrv/hailoginstate.h"
#include "drivers/haidrv/haimessage.h"
#include "drivers/haidrv/haimodel.h"
#include "drivers/haidrv/haisetup.h"
#include "varkel/links/devicenetwork.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"

class CHAILightingController;
class CHAISecurity;
class CHAITStat;
class CSystemComponent;

// The RS-232 line of an HAI Omni controller (9600 baud, 8N1), shared by the security component,
// the lighting controller and the thermostats on it. One request is out at a time and
// its reply is matched by type; a wrong reply is retried, silence drops the request and logs in
// again. Before anything is sent the link logs in with the security component's code in a
// blocking exchange; then it polls on fixed timers and, after a reset, uploads the controller's
// names and setup memory, which it keeps in a cache file.
class CHAIInterface : public CDeviceNetwork, public CQMCritical {
public:
    static constexpr int kInterfaceId = 4;
    static constexpr std::uint32_t kReplyMs = 5000;
    static constexpr std::uint32_t kEventPollMs = 3000;
    static constexpr std::uint32_t kStatusPollMs = 10000;
    static constexpr std::uint32_t kTemperaturePollMs = 30000;
    static constexpr std::uint32_t kUploadMs = 60000;
    static constexpr std::uint32_t kWrongReplyPauseMs = 500;
    static constexpr std::uint32_t kFailedLoginPauseMs = 1000;
    static constexpr int kMaxAttempts = 5;

    // Message types.
    enum {
        kSetupData = 2,
        kEndOfData = 3,
        kRequestSetup = 4,
        kNegativeAcknowledge = 6,
        kNameData = 11,
        kRequestNames = 12,
        kCommand = 15,
        kRequestSystemInformation = 17,
        kSystemInformation = 18,
        kRequestSystemStatus = 19,
        kSystemStatus = 20,
        kRequestZoneStatus = 21,
        kZoneStatus = 22,
        kRequestUnitStatus = 23,
        kUnitStatus = 24,
        kRequestTemperatures = 25,
        kTemperatures = 26,
        kRequestThermostatStatus = 30,
        kThermostatStatus = 31,
        kRequestEvents = 34,
        kEvents = 35,
    };

    explicit CHAIInterface(CDeviceInterfaceDef* def);
    ~CHAIInterface() override;

    int CanAccept(int typeId) override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;
    int ProcessStatusQuery() override;
    void OnInterfaceIdle() override;
    void Reset() override;
    void Connected(int connected) override;
    int ReadClientData(CQMFile* file, int version) override;
    int WriteClientData(CQMFile* file, int version) override;

    // A non-zero priority replaces the message's own.
    void QueueMessage(std::unique_ptr<CHAIMessage> message, int priority = 0);
    // A type-15 command with priority 1; a security mode outside 0-6 is reported and dropped.
    void QueueOmniCommand(int command, int parameter1, int parameter2);
    bool QueueSecurityMode(int mode, int user, int area);

    CHAISecurity* SecurityComponent();
    CHAILightingController* LightingController();
    std::vector<CHAITStat*> Thermostats();
    CHAITStat* ThermostatByNetID(int number);
    // Not yet logged in, or messages wait: a thermostat's command is not through yet.
    bool IsBusy();
    int Model() const { return m_nModel; }
    const HAIModel& Figures() const { return HAIModelFigures(m_nModel); }
    // The 1-based user of the code in the controller's table who holds the area; -1 for none.
    int FindUser(const std::string& code, int area);

    // The cache file of the setup memory: read at start-up, then applied.
    std::string CachePath() const;
    bool LoadCache();
    bool SaveCache();
    // The areas, zone types and areas and the code table from the setup memory held; frees it.
    void ApplySetup();

    // What the tests look at.
    int LoginState() const { return m_login.State(); }
    bool AwaitingReply() const { return m_bAwaitingReply; }
    std::vector<int> PendingTypes();
    bool SetupPending() const { return m_bSetupPending; }
    bool Uploading() const { return m_bNamesInProgress || m_bSetupInProgress; }

private:
    // Login (haiinterface.cpp).
    int TryLogin();
    void SetLinkLost(bool lost);
    void EmptyQueue();
    void DropHead();
    CHAIMessage* Head();
    void TimeOut();

    // Replies (haiinterfacereplies.cpp).
    void HandleMessage(const std::uint8_t* frame, int length);
    bool ParseReply(const CHAIMessage& request, const std::uint8_t* frame, int length);
    void ReplyFailed(const CHAIMessage& head, int receivedType);

    // Requests and polls (haiinterfacepolls.cpp).
    void QueueRequest(int type, int priority = 0);
    void QueueZoneStatusRequests();
    void QueueTemperatureRequests();
    void QueueUnitStatusRequests();
    void QueueThermostatStatusRequests();
    void QueueNameRequest();
    void QueueSetupRequest();
    void QueueUploadRequest(int type, bool& inProgress, CQMTimer& timer);
    bool UploadHoldsPolls() const;

    // Names and setup memory (haiinterfacesetup.cpp).
    void HandleNameRecord(const std::uint8_t* frame, int length);
    void ApplyName(int type, int number, const std::string& name);
    // A component the controller's names bring, on this link; null (reported) when the family or
    // the component cannot be had.
    CSystemComponent* AddComponent(int family, int type, const std::string& name, int netId, int noFamilyLine, int failedLine);
    void StoreSetupBlock(const std::uint8_t* frame, int length);
    // True at the end of the names, which ends the frame's handling.
    bool EndOfData();
    void Acknowledge();

    CHAIFrameBuffer m_receive;
    std::list<std::unique_ptr<CHAIMessage>> m_pending;  // under the CQMCritical
    bool m_bAwaitingReply = false;
    CQMTimer m_replyTimer;
    CHAILoginState m_login;
    bool m_bAfterTimeout = false;
    int m_nModel = 0;

    bool m_bNamesWanted = false;
    bool m_bNamesInProgress = false;
    CQMTimer m_namesTimer;
    // The codes come from the controller after each start, never from the cache file: the setup
    // upload is asked for once logged in.
    bool m_bSetupPending = true;
    bool m_bSetupInProgress = false;
    CQMTimer m_setupTimer;
    std::vector<std::uint8_t> m_setup;  // empty unless an upload or the cache is held
    std::vector<std::uint8_t> m_unitGroups = std::vector<std::uint8_t>(16, 0);
    std::vector<HAIUserCode> m_userCodes;  // under the CQMCritical: the panels' commands read it

    CQMTimer m_eventPoll;
    CQMTimer m_statusPoll;
    CQMTimer m_temperaturePoll;
};
