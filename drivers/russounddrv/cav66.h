#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "drivers/russounddrv/cav66command.h"
#include "drivers/russounddrv/cav66zone.h"
#include "drivers/russounddrv/keypadmenulayout.h"
#include "drivers/russounddrv/rnetclient.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CCAV66Interface;
class RNETFrame;

// A Russound CAV6.6/CAM6.6, ACA-E5 or ZXP-E5 zone controller on the RNET link: its address is
// the controller number (1 and up), its id on the bus that number minus 1. The core's zone
// operations become RNET events and set-data messages; replies, reports and events from the
// device become zone state, and the device's keypad menus are drawn on the zones' keypad pages.
class CCAV66 : public CAudioZoneCtlr, public CBridgeClient, public CTraceProducer, public CRNETClient {
public:
    static constexpr int kCAV66 = 10001;
    static constexpr int kACAE5 = 10083;
    static constexpr int kZXPE5 = 10114;
    static constexpr int kSMS3Stream = 5013;
    static constexpr int kRetries = 5;
    static constexpr std::uint32_t kPollMs = 60000;
    static constexpr std::uint32_t kActivationQueryMs = 1000;
    static constexpr std::uint32_t kVolumeEchoMs = 1000;
    static constexpr std::uint32_t kSourceEchoMs = 999;
    static constexpr int kMaxTextQueue = 20;
    static constexpr int kKeypadTextChars = 12;
    // Items of a zone value request.
    enum Item { kVolume = 0x01, kSource = 0x02, kPower = 0x06, kAllZone = 0x07 };

    explicit CCAV66(CSystemComponentDef* def);
    ~CCAV66() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void Install() override;
    void OnComponentInit() override;
    void OnComponentIdle() override;
    int ProcessMessage(const std::uint8_t* bytes, int length) override;
    const char* HandledLabel() const override { return "CAV66"; }
    void ClientActivatedZone(CAudioZone* zone) override;
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    int SetMute(CAudioZone* zone, int mute) override;
    int SetZoneVolume(CAudioZone* zone, int volume) override;
    // A text on the zone's keypads (at most 12 characters) for duration ms; flag 0 keeps it up.
    int ShowTextKeypad(CAudioZone* zone, const CQMString& text, int flag, int duration, int textType) override;
    int ZoneCommand(CAudioZone* zone, int command, int param1, int param2) override;
    int DoCustomCommand(CAudioZone* zone, int code) override;
    int BuildsKeypadPages() override { return 1; }
    int SystemCommand(CAudioZone* zone, int command) override;
    int ExecuteListenMode(CServerClient* client, CAudioZone* zone, int category, int option) override;
    int NCommands() override { return 3; }
    CQMString CommandName(int i) override;
    int ExecuteCommand(CAudioZone* zone, int i) override;
    using CAudioZoneCtlr::ExecuteCommand;
    int NGlobalCommands() override { return 2; }
    CQMString GlobalCommandName(int i) override;
    int ExecuteGlobalCommand(int i) override;
    int SoundAdjustmentsAvailable(CAudioZone*) override { return 1; }
    int AdjustSound(CAudioZone* zone, int type, int value) override;

    // Draws the layout's menu on the zone's keypad page.
    void ShowMenuLayout(CCAV66Zone* zone, int layoutId);
    // The zone at the index asks for its state soon (the E5's poll).
    void ActivateZone(int index);
    CCAV66Zone* CAVZone(int index) const;
    const std::vector<std::unique_ptr<CKeypadMenuLayout>>& Layouts() const { return m_layouts; }
    bool IsE5() const { return m_nType == kACAE5 || m_nType == kZXPE5; }
    int ControllerNumber() const;
    int Keypad() const { return m_nKeypad; }

private:
    int ControllerId() const { return ControllerNumber() - 1; }
    int Index(const CAudioZone* zone) const { return ZoneIndex(zone); }
    void SetLogicalIds();
    void RegisterZoneCommands();
    // Queues on the port; without one the message is dropped and the answer is 0.
    enum class Queue { kCommand, kStatus, kText };
    int Send(std::unique_ptr<CCAV66Command> command, Queue queue);
    int QueryZone(int zone, int item);
    int PowerEvent(int zone, int on);
    int KeyEvent(int zone, int key);
    void StartUpEvent();
    bool ShownOnTab(const CAudioZone* zone) const;
    bool PlaysSMS3(const CAudioZone* zone) const;
    void ShowMediaName(CAudioZone* zone);
    int TransportKey(CAudioZone* zone, const char* word, int key);
    int PowerCommand(CCAV66Zone* zone, int command);

    // Incoming (cav66messages.cpp).
    int SetDataMessage(const RNETFrame& frame);
    int OwnReply(const RNETFrame& frame);
    int AllZoneReply(const RNETFrame& frame);
    int MenuText(const RNETFrame& frame);
    int EventMessage(const RNETFrame& frame);
    int SourceKeypadKey(CCAV66Zone* zone, const RNETFrame& frame);
    int KeypadKeyPress(const RNETFrame& frame);
    int StatusReport(const RNETFrame& frame);
    void Acknowledge(const RNETFrame& frame);

    const int m_nType;
    const int m_nKeypad;
    std::vector<std::unique_ptr<CKeypadMenuLayout>> m_layouts;
    int m_bPollNow = 1;
    CQMTimer m_pollTimer;
    CQMTimer m_sourceTimer;
    int m_nLastSource = -1;
    CQMTimer m_volumeTimer;
    std::array<std::uint8_t, 8> m_retries{};
};
