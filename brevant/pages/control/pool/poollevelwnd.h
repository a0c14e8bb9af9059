#pragma once
#include <cstdint>

#include "brevant/ui/qmwindow.h"

class CPoolModel;
class CSpinEditWnd;
struct CPoolCircuitEntry;

// One light circuit of the light list: an on/off button, or for dimmable circuits a level
// slider under the circuit's name. A released slider settles on the circuit's level step.
class CPoolLevelWnd : public CQMWindow {
public:
    static constexpr int kCmdSlider = 1000;
    static constexpr int kCmdButton = 1001;
    static constexpr int kFunctionDimmer = 8;
    static constexpr int kFunctionQuarters = 18;
    static constexpr int kGlideMs = 250;
    static constexpr int kNameFontMetric = 2;

    CPoolLevelWnd(CQMWindow* parent, const CQMRect& rect, CPoolModel* model, CPoolCircuitEntry* circuit);

    // The circuit's state on the button or the slider (the window's own Refresh stays).
    using CQMWindow::Refresh;
    void Refresh(int animate);
    // The level the circuit's function allows nearest the value, the lower one on a tie.
    static int SnapLevel(int function, int value);
    static bool IsDimmable(int function) { return function == kFunctionDimmer || function == kFunctionQuarters; }

    CQMWindow* SendCommand(int id) override;
    int OnCommand(int id, int fromChild) override;
    int OnIdle(int busy) override;

    CPoolCircuitEntry* GetCircuit() const { return m_pCircuit; }
    CQMPushButton* GetButton() const { return m_pButton; }
    CSpinEditWnd* GetSlider() const { return m_pSlider; }

private:
    void SendLevel(int level);

    CPoolModel* m_pModel;           // the tile's
    CPoolCircuitEntry* m_pCircuit;  // the model's
    CQMPushButton* m_pButton = nullptr;  // a child, or none
    CSpinEditWnd* m_pSlider = nullptr;   // a child, or none
    int m_bLevelMoved = 0;
};
