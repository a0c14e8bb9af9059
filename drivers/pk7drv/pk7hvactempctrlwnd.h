#pragma once
#include <cstdint>

#include "drivers/pk7drv/pk7window.h"

class CPK7Button;
class CTemp;

// One set point of a climate page: its value on the left, an up and a down arrow on the right,
// which send their commands to the target (the page when none).
class CHVACTempCtrlWnd : public CPK7Window {
public:
    CHVACTempCtrlWnd(CPK7BaseWindow* owner, const CQMRect& rect, int upCommand, int downCommand, std::uint32_t color,
                     CPK7Window* target);

    void SetTemperature(const CTemp& temperature, bool redraw);
    void SetPercent(int percent, bool redraw);
    // "%d%"
    static CQMString PercentText(int percent);
    // Places the parts again after the rectangle changed.
    void Relayout();
    void EnableArrows(bool enabled);

    CPK7TextWindow* Value() const { return m_pValue; }
    CPK7Button* UpButton() const { return m_pUp; }
    CPK7Button* DownButton() const { return m_pDown; }

private:
    struct Parts {
        CQMRect value, up, down;
    };
    Parts Split() const;

    CPK7TextWindow* m_pValue;
    CPK7Button* m_pUp;
    CPK7Button* m_pDown;
};
