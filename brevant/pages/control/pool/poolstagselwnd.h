#pragma once
#include <memory>

#include "brevant/pages/control/pool/poolviewwnd.h"

class CDIBDC;
struct CPoolCircuitEntry;

// A light's place in the colour swim: its delay, stepped with the arrows, and the colour strip
// turned to where the light starts in the cycle, after the delays of the lights above it.
class CPoolStageSelector : public CPoolViewWnd {
public:
    static constexpr int kCmdRight = 1002;
    static constexpr int kCmdLeft = 1003;
    static constexpr int kCmdReleased = 1004;
    static constexpr int kCycle = 120;  // half seconds: one minute
    static constexpr int kArrowWidth = 40;
    static constexpr int kStripInset = 43;
    static constexpr int kImageInset = 3;
    static constexpr int kBlendOutOfRangeLine = 276;

    CPoolStageSelector(CQMWindow* parent, const CQMRect& rect, CPoolModel* model, CPoolCircuitEntry* circuit,
                       int rowCommand);
    ~CPoolStageSelector() override;

    void SetStartOffset(int offset, int redraw);
    int GetStartOffset() const { return m_nStartOffset; }
    // The strip's colour at column x of width: from one colour of the set to the next, the last
    // back to the first.
    static COLORREF StripColour(int x, int width, const COLORREF* colours, int count);
    // Columns the strip is turned left by.
    int StripShift() const;
    CQMString DelayText() const;

    CQMWindow* SendCommand(int id) override;
    int OnCommand(int id, int count) override;
    void OnPoolStatus() override;

    // Into the strip window.
    void DrawStrip(CQMDC* dc);
    CQMWindow* GetStripWindow() const { return m_pStrip; }

private:
    void RedrawStrip();

    CPoolCircuitEntry* m_pCircuit;  // the model's
    int m_nRowCommand;
    CQMWindow* m_pStrip;  // a child
    std::unique_ptr<CDIBDC> m_pColours;
    int m_nStartOffset = 0;
};
