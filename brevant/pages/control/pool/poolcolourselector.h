#pragma once
#include <vector>

#include "brevant/pages/control/pool/poolviewwnd.h"

class CQMPushButton;
struct CPoolCircuitEntry;

// One button per named colour of the controller; the light's colour is the selected one.
class CPoolColourSelector : public CPoolViewWnd {
public:
    static constexpr int kCmdFirstColour = 1000;
    static constexpr int kMaxColours = 101;
    static constexpr COLORREF kShade = 0x202020;
    static constexpr double kShadeFactor = 0.1;
    static constexpr int kFontSize = 40;
    static constexpr std::uint32_t kButtonStyle = 0x16;

    CPoolColourSelector(CQMWindow* parent, const CQMRect& rect, CPoolModel* model, CPoolCircuitEntry* circuit);

    // The light's colour selected, and no other (the window's own Refresh stays).
    using CQMWindow::Refresh;
    void Refresh(int animate);

    CQMWindow* SendCommand(int id) override;
    int OnCommand(int id, int fromChild) override;
    void OnPoolStatus() override;

    const std::vector<CQMPushButton*>& GetButtons() const { return m_buttons; }

private:
    CPoolCircuitEntry* m_pCircuit;         // the model's
    std::vector<CQMPushButton*> m_buttons;  // children; index = colour index
};
