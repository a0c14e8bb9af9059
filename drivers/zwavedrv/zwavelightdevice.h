#pragma once
#include <memory>
#include <vector>

#include "drivers/zwavedrv/zwavelightbutton.h"
#include "varkel/lighting/lightingdevice.h"

// A sub-device of a Z-Wave lighting controller: a dimmer or switch at its node, a scene
// controller with four buttons, or an area (a group of nodes, in its one button). The node is
// the device's address.
class CZWaveLightDevice : public CLightingDevice {
public:
    static constexpr int kDimmer = 8084;
    static constexpr int kSwitch = 8085;
    static constexpr int kSceneDevice = 8086;
    static constexpr int kController = 8087;
    static constexpr int kArea = 8088;
    static constexpr int kAreaFlags = 0x8800000;
    static constexpr int kControllerButtons = 4;
    static bool IsZWaveType(int typeId) { return typeId >= kDimmer && typeId <= kArea; }

    CZWaveLightDevice(int typeId, CLightDeviceCtlr* controller);

    int Node() { return DeviceAddress(); }
    bool IsLoad() const { return TypeID() == kDimmer || TypeID() == kSwitch; }
    int LastScene() const { return m_nLastScene; }
    void SetLastScene(int scene) { m_nLastScene = scene & 0xFF; }
    int CurrentButton() const { return m_nCurrentButton; }
    void SetCurrentButton(int index) { m_nCurrentButton = index; }
    int NButtons() const { return static_cast<int>(m_buttons.size()); }
    // The button at the index (0-based), or null.
    CZWaveLightButton* Button(int index) const;
    // Controllers get four empty buttons again; areas keep theirs.
    void RebuildButtons();

    int CanDim() override { return TypeID() == kDimmer || TypeID() == kArea; }
    int NPresets() override { return TypeID() == kController ? kControllerButtons : 0; }
    // The base data, the node, then the buttons (scene, node count, nodes).
    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;

private:
    void MakeButtons(int count);

    int m_nLastScene = 0;
    int m_nCurrentButton = 0;
    std::vector<std::unique_ptr<CZWaveLightButton>> m_buttons;
};
