#pragma once
#include "drivers/pk7drv/pk7basewindow.h"
#include "varkel/house/tablayout.h"

// The lights page (page 4): the scenes of the remote's current lighting keypad as buttons placed
// as the keypad's own buttons are; the left and right keys step through the keypads with wrap.
class CPK7LightsPage : public CPK7BaseWindow {
public:
    CPK7LightsPage(CPK7Device* device, const CQMRect& rect, int previousId, const CTabLayout& keypads);

    void BuildButtons();
    bool OnKeyDown(int code) override;

private:
    CTabLayout m_keypads;
};
