#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drivers/x10drv/insteondev.h"
#include "drivers/x10drv/insteonframe.h"
#include "drivers/x10drv/insteonproc.h"
#include "drivers/x10drv/x10ctlr.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/lighting/linkcomponent.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"

// The INSTEON PowerLinc V2 on a serial port: INSTEON devices and groups, and X10 modules
// reached through the same PowerLinc. Every exchange with the PowerLinc is a procedure that the
// link thread runs one at a time; what arrives between them (device messages, X10 heard on the
// power line, memory reads) becomes device state, enrols devices during discovery and tells the
// PowerLinc's own address. The link databases follow the INSTEON groups of the configuration.
class CInsteonController : public CX10Controller, public CDeviceInterface, public CQMCritical {
public:
    static constexpr int kTypeId = 3021;
    static constexpr int kUsbTypeId = 3020;
    static constexpr std::uint32_t kProcGapMs = 500;
    static constexpr std::uint32_t kDiscoveryMs = 180000;
    static constexpr std::uint32_t kMaintenanceMs = 1000;
    static constexpr int kDefaultGroup = 1;
    static constexpr int kMaxGroup = 254;
    static constexpr int kFullLevel = 255;

    explicit CInsteonController(CSystemComponentDef* def);
    ~CInsteonController() override;

    // Lighting operations: INSTEON devices here, X10 devices by the X10 base.
    CLightingDevice* CreateDevice(int typeId) override;
    int ActivateDevice(CLightingDevice* device) override;
    int DeactivateDevice(CLightingDevice* device) override;
    int ToggleDevice(CLightingDevice* device) override;
    int DimDevice(CLightingDevice* device) override;
    int BrightDevice(CLightingDevice* device) override;
    int ActivateDevicePreset(CLightingDevice* device, int n) override;
    int DimDeviceTo(CLightingDevice* device, int percent) override;
    int ExecuteRampDevice(CLightingDevice* device, int action) override;
    int IsDeviceState(CLightingDevice* device, int state, int flag) override;

    // X10 through the PowerLinc.
    void X10AllLightsOn(char) override {}
    void X10AllLightsOff(char) override {}
    void X10PresetDim(char house, int unit, int level) override;
    void X10DimToLevel(char house, int unit, int level) override { X10PresetDim(house, unit, level); }
    void X10On(char house, int unit) override;
    void X10Off(char house, int unit) override;
    void X10Dim(char, int) override {}
    void X10Bright(char, int) override {}
    void X10StatusRequest(char, int) override {}

    virtual void PauseProcessing();
    virtual void ResumeProcessing();
    // A new sub-device by the group rules: groups get the lowest free number, devices join the
    // default group.
    virtual CInsteonDevice* AddDevice(int typeId, const CQMString& name);
    // Writes through the link; 0 without one or on failure.
    virtual int SendBytes(const std::uint8_t* bytes, int n);
    // The next frame from the PowerLinc (without its 0x02) into buffer (*length: room in, size
    // out), waiting up to timeoutMs; 0 when none came.
    virtual int ReadFrame(std::uint8_t* buffer, int* length, std::uint32_t timeoutMs);
    // A frame that arrived outside a procedure.
    virtual void ProcessMessage(const std::uint8_t* frame, int n);

    // The core's link operations.
    int CanAccept(int typeId) override { return typeId == kTypeId || typeId == kUsbTypeId ? 1 : 0; }
    void Connected(int connected) override;
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;
    int ConnectionType() override { return 1; }
    void Install() override;
    // Starts automatic discovery, or ends it when it runs.
    void Reset() override;
    void OnComponentIdle() override;
    int CommandStackEmpty();
    int NQueued();

    // Groups.
    using CLightDeviceCtlr::RemoveSubDevice;
    int RemoveSubDevice(CLightingDevice* device);
    int LoadLinkComponents(CLightingDevice* group, std::vector<CLinkComponent>& list);
    int SetLinkComponents(CLightingDevice* group, const std::vector<CLinkComponent>& list);
    // 0 on, 1 off.
    int GroupState(CInsteonDevice& group, bool lenient);
    void UpdateGroupStates();

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;

    // For the procedures.
    void SetStatus(int code, const char* text);
    int StatusCode();
    std::string StatusText();
    int OwnAddress() const { return m_nOwnAddress; }
    void SetDatabaseDirty() { m_bDatabaseDirty = 1; }
    int DatabaseDirty() const { return m_bDatabaseDirty; }
    int Discovering() const { return m_bDiscovering; }
    CInsteonDevice* InsteonDevice(int deviceId) const;
    CInsteonDevice* InsteonAt(int address) const;
    CInsteonDevice* Group(int number) const;
    std::string DeviceName(CLightingDevice& device) const;
    std::string ComponentName() const;
    void Queue(std::unique_ptr<CInsteonProc> proc);
    // One step of the link databases' upkeep.
    void MaintainLinkDatabases();

    CInsteonFrameAssembler& Assembler() { return m_assembler; }

protected:
    // A complete frame already buffered, as ReadFrame gives it.
    int TakeBufferedFrame(std::uint8_t* buffer, int* length);
    std::int32_t& Reserved() { return m_nReserved; }
    // Hands every complete buffered frame to ProcessMessage.
    void ProcessBuffered();

private:
    static CInsteonDevice* AsInsteon(CLightingDevice* device);
    // Queues a message to a device (or a group) in a procedure of its own.
    void QueueMessage(int address, std::uint8_t flags, std::uint8_t command1, std::uint8_t command2,
                      int deviceId = CInsteonProc::kNoDevice);
    void RemoveProcsFor(int deviceId);
    // A procedure of one event: 0x47 starts linking, 0x45 stops it.
    void QueueEvent(std::uint8_t code);
    // An X10 address, then a function whose house nibble may carry a preset level.
    void QueueX10(char house, int unit, int functionHouse, int function);
    void EndDiscovery();
    void DiscoveryCountdown();
    void HandleInsteonMessage(const std::uint8_t* frame, int n);
    void Enrol(int from, int category);
    void HandleX10(const std::uint8_t* frame, int n);
    void SwitchGroupMembers(CInsteonDevice& group, bool on);
    int StateOfLevel(int level, bool dimmable) const;
    void Broadcast(int code, const char* text);

    std::vector<std::unique_ptr<CInsteonProc>> m_procs;
    int m_bPaused = 0;
    CQMTimer m_commandTimer;
    CInsteonFrameAssembler m_assembler;
    // Learnt on the link thread, read by the maintenance; set from any thread.
    std::atomic<int> m_nOwnAddress{0};
    std::atomic<int> m_bDatabaseDirty{0};
    std::atomic<int> m_bDiscovering{0};
    CQMTimer m_discoveryTimer;
    CQMTimer m_secondTimer;
    int m_nStatusCode = 0;
    std::string m_statusText = "Ready";
    int m_nStatusCount = 0;
    int m_nLastBroadcast = 0;
    CQMTimer m_maintenanceTimer;
    std::int32_t m_nReserved = 0;
};
