#pragma once
#include <string>
#include <vector>

#include "drivers/zwavedrv/zwavenodeclients.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/lighting/lightdevicectlr.h"
#include "varkel/lighting/linkcomponent.h"
#include "varkel/runtime/qmcritical.h"

class CZWaveLevitonCOM;
class CZWaveLightButton;
class CZWaveLightDevice;

// The lighting side of a Z-Wave mesh behind the Leviton interface: its dimmers, switches, scene
// controllers (four buttons each, with a "Leviton" keypad) and areas (groups of nodes). The core's
// lighting commands become Leviton command lines on the interface's queue, the node reports keep
// the devices' states, and its reset rediscovers the mesh.
class CZWaveLightDeviceCtrl : public CLightDeviceCtlr, public CBridgeClient, public CQMCritical, public CZWaveLightClient {
public:
    static constexpr int kTypeId = 3035;

    explicit CZWaveLightDeviceCtrl(CSystemComponentDef* def);

    CLightingDevice* CreateDevice(int typeId) override;
    int IncludeInBulk(CLightingDevice* device) override;
    int ActivateDevice(CLightingDevice* device) override;
    int DeactivateDevice(CLightingDevice* device) override;
    int DimDeviceTo(CLightingDevice* device, int percent) override;
    int ActivateDevicePreset(CLightingDevice* device, int preset) override;
    int ExecuteRampDevice(CLightingDevice* device, int code) override;
    int IsDeviceState(CLightingDevice* device, int state, int flag) override;
    // An area's members as scene members, and back.
    int LoadLinkComponents(CLightingDevice* device, std::vector<CLinkComponent>& list);
    int SetLinkComponents(CLightingDevice* device, const std::vector<CLinkComponent>& list);
    void Install() override;
    void Reset() override;
    // The link's client data, then the controller's.
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;

    void OnLevelReport(int node, int level) override;
    void OnSceneReport(int node, int scene, int level) override;
    void OnButtonReport(int node, int button, int event) override;
    int AddDiscoveredNode(int deviceClass, int node, const std::string& name) override;
    void StoreButtonScene(int node, int button, int scene) override;
    void AddButtonNode(int node, int button, int member) override;
    void QueueLevelQueries() override;
    void ResetLights() override { Reset(); }

private:
    CZWaveLevitonCOM* Interface() const;
    void Queue(const std::string& text, int targetState);
    void SendNode(CZWaveLightDevice& device, const std::string& suffix);
    int SwitchDevice(CLightingDevice* device, bool on);
    // The button's effect on its members, sent to them when asked.
    void ActivateButton(CZWaveLightButton& button, bool on, bool send);
    void QueueConfigurationQueries(CZWaveLightDevice& device);
    CZWaveLightButton* ReportedButton(int node, int button, int nodeLine, int buttonLine);
    // The lighting server re-evaluates the scenes, the areas follow their members.
    void StatesChanged();
};
