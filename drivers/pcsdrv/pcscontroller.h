#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "common/tsoblist.h"
#include "drivers/pcsdrv/pcscommand.h"
#include "drivers/pcsdrv/pcsreceivebuffer.h"
#include "drivers/pcsdrv/upbresponse.h"
#include "varkel/deviceinterface.h"
#include "varkel/lightdevicectlr.h"

class CPCSDevice;

// A device a link drives, and what the link does to it (an action of the lighting server).
struct CLinkComponent {
    int deviceId;
    int action;
};

// A UPB network behind a serial powerline interface module (PIM): a lighting controller that is
// its own port. Lighting operations become queued UPB packets, framed for the PIM as hex text;
// the comm thread sends one at a time and waits for the PIM's reply letter. Packets the PIM heard
// ("PU" lines) set device levels and link states on the idle pass.
class CPCSController : public CLightDeviceCtlr, public CDeviceInterface {
public:
    static constexpr int kTypeId = 3009;
    static constexpr int kUSBTypeId = 3010;
    static constexpr int kThreePhaseTypeId = 3016;
    static constexpr std::uint32_t kReplyTimeoutMs = 2500;
    static constexpr std::uint32_t kReadPauseMs = 25;
    static constexpr int kLinks = 256;
    static constexpr std::uint8_t kModeRegister = 0x70;
    static constexpr std::uint8_t kMessageModeBit = 0x02;

    explicit CPCSController(CSystemComponentDef* def);
    ~CPCSController() override;

    static CPCSDevice* AsUPBDevice(CLightingDevice* device);
    CPCSDevice* UPBDeviceByUnit(int unit);

    // Lighting operations.
    CLightingDevice* CreateDevice(int typeId) override;
    int IncludeInBulk(CLightingDevice* device) override;
    int ActivateDevice(CLightingDevice* device) override;
    int DeactivateDevice(CLightingDevice* device) override;
    int DimDeviceTo(CLightingDevice* device, int level) override;
    int ExecuteRampDevice(CLightingDevice* device, int action) override;
    int IsDeviceState(CLightingDevice* device, int state, int flag) override;
    int KeypadControlTargetType() override { return 8026; }
    int ActivateDevicePreset(CLightingDevice* device, int preset) override;
    int ExecuteMomentaryDevice(CLightingDevice* device, int preset, int phase);
    // Makes the controller send what the device's button would: the record at r, selector s.
    int TransmitAsDevice(CLightingDevice* device, int r, int flag, int selector);
    int KeypadFlags(int deviceId);
    // For "UPB Link": the count of free link ids 1..255 and the ids; else the single int 0.
    void GetNewAddressRange(CQMMSG* msg, int type);
    int LoadLinkComponents(CLightingDevice* device, std::vector<CLinkComponent>& list);
    std::vector<CLinkComponent> CollectLinkComponents(int link);
    void OnComponentInit() override;
    // I/O modules get their input and output components once.
    int InstallIO(CLightingDevice* device);
    void NotifySubDeviceNameChanged(CLightingDevice* device);
    // The configuration client's re-reading of a device, and its adding of a device in setup
    // mode under the name given.
    void ResetConfig(CLightingDevice* device);
    void AutoAddSubDevice(int client, int sink, const CQMString& name);
    void ResetSubDeviceStates() override {}
    int CommandStackEmpty() { return m_commands.IsEmpty(); }
    int NQueued() { return m_commands.GetCount(); }

    // The PIM protocol.
    int WriteMessage(const CPCSCommand& command);
    // 1 when the response holds the line that completes the command (with none: the first line).
    virtual int ReadReply(const CPCSCommand* command, std::string& response);
    virtual int ConfirmTransmission(const CPCSCommand&) { return 1; }
    virtual int WritePort(const std::uint8_t* bytes, int n);
    virtual int IsPortBusy() { return 0; }
    virtual void HandleLine(const std::string& line);
    int SetPIMMode(int messageMode);
    // The reply letter a UPB transmission waits for.
    std::uint8_t AckLetter(int ackPulse) const;

    // Received messages.
    void HandleUPBMessage(const CUPBResponse& message);
    int LinkState(int link) const { return link >= 1 && link < kLinks ? m_linkStates[link - 1] : 0; }
    int LastLinkId() const { return m_nLastLinkId; }
    std::uint8_t NetworkId() const { return static_cast<std::uint8_t>(DeviceNetID()); }

    // The port side.
    int CanAccept(int typeId) override { return typeId == kTypeId || typeId == kThreePhaseTypeId ? 1 : 0; }
    void Connected(int connected) override;
    void Reset() override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;

    void OnComponentIdle() override;
    int LoadConfigDropList(CQMMSG* msg) override;
    void SetConfigDropList(int value) override;
    int MultiPacket() const { return m_nMultiPacket; }
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;

private:
    void Queue(CPCSCommand* command);
    // A command for the device's unit: the control word from the data count, SID 255.
    CPCSCommand* UnitCommand(int did, std::uint8_t mdid, std::uint16_t control);
    void RemoveQueued(int CPCSCommand::*field, int deviceId);
    int SwitchLink(CPCSDevice* link, bool on);
    void SendLinkCommand(int link, bool on);
    void ApplyLinkToDevices(int link, bool on);
    void ApplyLinkToModule(CPCSDevice* module, int link, bool on);
    void HandleLinkMessage(const CUPBResponse& message);
    void UpdateLinkStates();
    int PressButton(CPCSDevice* device, int preset, int selector);
    void QueueIndicate(int link, bool lit);
    bool KeypadUsesLink(int link);
    CPCSDevice* LinkDevice(int link);
    // Cuts the lines out of the receive buffer onto the incoming-line queue.
    void QueueLines();
    void QueueLine(const std::string& line);

    CTSObList m_commands;
    CTSObList m_lines;
    std::recursive_mutex m_stateLock;
    CPCSReceiveBuffer m_receive;
    int m_nMultiPacket = 0;
    int m_bProcedureRunning = 0;
    std::uint8_t m_nLastLinkId = 0;
    std::uint8_t m_linkStates[kLinks] = {};
};
