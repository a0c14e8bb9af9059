#pragma once
#include <array>
#include <vector>

#include "brevant/pages/control/pool/poolsetup.h"
#include "brevant/ui/qmwindow.h"

class CButtonStrip;
class CPoolSetPointControl;

// One body, pool or spa: the water temperature with the set points the user changes, a strip
// of heat modes and a row of buttons for the body's circuits. The circuits' view links point to
// their buttons while the panel lives.
class CPoolBodyPanel : public CQMWindow {
public:
    static constexpr int kCmdOff = 1004;
    static constexpr int kCmdOnly = 1005;
    static constexpr int kCmdPref = 1006;
    static constexpr int kCmdHeater = 1007;
    static constexpr int kCmdFirstCircuit = 1400;
    static constexpr int kMaxStripHeight = 50;
    static constexpr int kMaxControlHeight = 270;
    static constexpr int kBlinkTimerMs = 500;
    static constexpr int kSmallScreenHeight = 479;
    static constexpr std::uint32_t kCooling = 0x2000;
    // heat modes, the buttons' order in m_modeButtons
    enum Mode { kModeOff, kModeOnly, kModePref, kModeHeater, kModeCount };

    CPoolBodyPanel(CQMWindow* parent, const CQMRect& rect, CPoolModel* model, int body, const PoolCircuitList& circuits);
    ~CPoolBodyPanel() override;

    void SetStatus(int water, int heatStatus, int heatSetPoint, int coolSetPoint, int heatMode);
    void ShowCircuitStates();

    CQMWindow* SendCommand(int id) override;
    int OnCommand(int id, int fromChild) override;
    void OnTimer() override;

    bool HasCooling() const;
    int GetHeatMode() const { return m_nHeatMode; }
    CPoolSetPointControl* GetSetPointControl() const { return m_pSetPoint; }
    CButtonStrip* GetModeStrip() const { return m_pModeStrip; }
    // None for a mode the strip has no button for.
    CQMPushButton* GetModeButton(int mode) const;
    CQMPushButton* GetCircuitButton(const CPoolCircuitEntry* circuit) const;

private:
    void PlaceSetPoints(int heatMode, int heatStatus);
    void SelectMode(int mode, int animate);

    int m_nBody;
    int m_nHeatMode = -1;
    CPoolSetPointControl* m_pSetPoint;  // children
    CButtonStrip* m_pModeStrip;
    std::array<CQMPushButton*, kModeCount> m_modeButtons{};
    PoolCircuitList m_circuits;  // the model's
    std::vector<CQMPushButton*> m_circuitButtons;  // children, in the circuits' order
    CPoolModel* m_pModel;        // the tile's
};
