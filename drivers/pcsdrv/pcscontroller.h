#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "common/tsoblist.h"
#include "drivers/pcsdrv/pcscommand.h"
#include "drivers/pcsdrv/pcsreceivebuffer.h"
#include "drivers/pcsdrv/upbresponse.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/lighting/lightdevicectlr.h"
#include "varkel/lighting/linkcomponent.h"

class CPCSDevice;
class CPCSProc;
class CLightingKeypad;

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
    // After a Store State on the link: the devices whose receive table holds it are re-read.
    void VerifyDevicesWithLink(int link);
    void ResetSubDeviceStates() override {}
    int CommandStackEmpty() { return m_commands.IsEmpty(); }
    int NQueued() { return m_commands.GetCount(); }

    // The PIM protocol.
    int WriteMessage(const CPCSCommand& command);
    // 1 when the response holds the line that completes the command (with none: the first line).
    // Raw: every line as it came (the repeater's ID-pulse reports are not packet symbols).
    virtual int ReadReply(const CPCSCommand* command, std::string& response, int raw = 0);
    virtual int ConfirmTransmission(const CPCSCommand&) { return 1; }
    virtual int WritePort(const std::uint8_t* bytes, int n);
    // Whether there is a way to the PIM at all.
    virtual int HasPort() { return Bridge() ? 1 : 0; }
    // A pass of the reply wait: the bytes that came (the first pass asks for none already there).
    virtual int ReadPort(std::uint8_t* bytes, int room, bool first);
    virtual int IsPortBusy() { return 0; }
    virtual void HandleLine(const std::string& line);
    int SetPIMMode(int messageMode);
    // Whether the reply line completes the command.
    static bool Completes(const CPCSCommand& command, const std::string& line);
    // The reply letter a UPB transmission waits for.
    std::uint8_t AckLetter(int ackPulse) const;

    // Discovery and configuration (the procedures' work on the comm thread).
    static constexpr int kBlocks = 16;
    static constexpr int kSetupUnit = 254;
    void SetProcedureRunning(int running) { m_bProcedureRunning = running; }
    // Percent and text, broadcast to the clients on the idle pass.
    void ReportProgress(int percent, const CQMString& text);
    int ProgressPercent() const { return m_nProgress; }
    // The device's signature value; 0 when it does not answer.
    std::uint32_t GetDeviceSignature(int unit);
    // Block b (registers 16 b to 16 b + 15) of the unit; the reply is the "PU" line.
    int GetRegisters(int unit, int block, std::string& reply);
    int SetRegistersNow(CPCSDevice* device, const std::uint8_t* bytes, int reg, int n);
    void QueueSetRegisters(CPCSDevice* device, const std::uint8_t* bytes, int reg, int n);
    int WriteName16(CPCSDevice* device, const CQMString& text, int reg);
    // Write Enable (with the device's password) or Write Protect, queued.
    void QueueWriteEnable(CPCSDevice* device, bool enable);
    void StoreRegisterBlock(CPCSDevice* device, const CUPBResponse& message, int block);
    CPCSDevice* CreateDeviceFromSignature(const CUPBResponse& block0, int unit);
    int ReadDeviceMemory(int unit, int index, int total);
    CPCSDevice* ConfigureNewDevice(const CQMString& name);
    // A two-channel module's second channel: named, with the slave type and the first's address.
    void AddSecondChannel(CPCSDevice* first, const CQMString& name);
    // A discovery reply as the PIM's own: 'A' a device at the slot, 'N' none.
    virtual void AdjustPulseReply(std::string&) {}
    // The Write Enable password and block 0's password registers hidden from the traces.
    static std::string MaskedReport(const std::string& line);
    int DefaultPassword() const { return m_nDefaultPassword; }
    int SetSetting(const std::string& name, const std::string& value) override;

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

protected:
    void SetMultiPacket(int value) { m_nMultiPacket = value; }
    void Queue(CPCSCommand* command);
    void QueueLine(const std::string& line);
    CPCSReceiveBuffer& ReceiveBuffer() { return m_receive; }
    std::recursive_mutex& StateLock() { return m_stateLock; }

private:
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
    void RunProcedure();
    // The module's input and output components take its name.
    void RenameIO(CLightingDevice* device);
    CPCSCommand* SetRegistersCommand(CPCSDevice* device, const std::uint8_t* bytes, int reg, int n);
    void KeypadFromTemplate(CPCSDevice* device, const CLightingKeypad* pattern, int notify);
    void QueueNameRegister(CPCSDevice* device, const CQMString& text, int reg);

    CTSObList m_commands;
    CTSObList m_lines;
    CTSObList m_procs;
    int m_nProgress = 0;
    CQMString m_progressText;
    bool m_bProgressChanged = false;
    int m_nDefaultPassword = 0;
    std::recursive_mutex m_stateLock;
    CPCSReceiveBuffer m_receive;
    int m_nMultiPacket = 0;
    int m_bProcedureRunning = 0;
    std::uint8_t m_nLastLinkId = 0;
    std::uint8_t m_linkStates[kLinks] = {};
};
