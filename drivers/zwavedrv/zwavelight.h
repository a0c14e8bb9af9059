#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "varkel/links/deviceinterface.h"
#include "varkel/lighting/lightdevicectlr.h"
#include "varkel/lighting/linkcomponent.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"

class CZWaveLightButton;
class CZWaveLightDevice;

// A Leviton Z-Wave serial interface driven directly on its own port as a lighting controller:
// command lines (CR LF) leave from its own list at least a second apart, a group command first
// selects the button's nodes on the interface, replies are handled on the idle pass, and its
// discovery runs on the comm thread, waiting for each answer. Its devices and buttons, their
// stored form and rules are those of the light controller on the Leviton bus interface.
class CZWave : public CLightDeviceCtlr, public CDeviceInterface, public CQMCritical {
public:
    static constexpr int kTypeId = 3026;
    static constexpr std::uint32_t kCommandSpacingMs = 1000;
    static constexpr std::uint32_t kReplyWaitMs = 2500;
    static constexpr int kReceiveSize = 128;
    static constexpr int kMaxWaitBytes = 255;
    // About this many characters fit one selection line.
    static constexpr std::size_t kSelectionLine = 70;

    explicit CZWave(CSystemComponentDef* def);
    ~CZWave() override;

    // The port's side.
    int CanAccept(int typeId) override { return typeId == kTypeId ? 1 : 0; }
    int HasCommand() override;
    int ProcessCommand() override;
    int ProcessIncomingData(const std::uint8_t* bytes, int n) override;
    int ProcessStatusQuery() override { return 1; }
    // Rebuilds the buttons, removes the areas and queues the discovery.
    void Reset() override;

    // The lighting side.
    CLightingDevice* CreateDevice(int typeId) override;
    int ActivateDevice(CLightingDevice* device) override;
    int DeactivateDevice(CLightingDevice* device) override;
    int ToggleDevice(CLightingDevice*) override { return 0; }
    int DimDevice(CLightingDevice*) override { return 0; }
    int BrightDevice(CLightingDevice*) override { return 0; }
    int DimDeviceTo(CLightingDevice* device, int percent) override;
    int ActivateDevicePreset(CLightingDevice* device, int preset) override;
    int ExecuteRampDevice(CLightingDevice* device, int code) override;
    int IsDeviceState(CLightingDevice* device, int state, int flag) override;
    int KeypadControlTargetType() override { return -1; }
    int LoadLinkComponents(CLightingDevice* device, std::vector<CLinkComponent>& list);
    int SetLinkComponents(CLightingDevice* device, const std::vector<CLinkComponent>& list);
    int CommandStackEmpty();
    void OnComponentIdle() override;
    // The port's client data, then the controller's.
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;

private:
    struct CCommand {
        enum Kind { kSend = 0, kDiscover = 1 };
        std::string text;
        Kind kind;
    };

    void Queue(const std::string& text, CCommand::Kind kind = CCommand::kSend);
    int Send(const std::string& text);
    int SwitchDevice(CLightingDevice* device, bool on);
    // The button's nodes selected on the interface, unless they are already.
    void SelectButton(const CZWaveLightButton& button);
    void ActivateButton(CZWaveLightButton& button, bool on, bool send);
    void HandleReply(const std::string& line);

    // The discovery, on the comm thread.
    int FindAllDevices();
    // 1 when the class was searched to its end, 0 when a send failed.
    int LocateClass(int deviceClass, int typeId, const char* text);
    void ReadConfiguration(CZWaveLightDevice& device);
    // Reads lines until one holds the expected text, each line giving the wait its time again.
    int WaitFor(const std::string& expected, std::string* line);

    std::vector<CCommand> m_commands;
    std::vector<std::string> m_replies;
    CQMTimer m_sendTimer;
    std::uint8_t m_receive[kReceiveSize] = {};
    int m_nReceived = 0;
    // The button whose nodes the interface holds selected; only compared, never reached through.
    const CZWaveLightButton* m_pSelected = nullptr;
};
