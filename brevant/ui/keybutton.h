#pragma once
#include "brevant/ui/qm3dbutton.h"

// One character key of the on-screen keyboard: the character it types without and with shift.
// Letter keys show their capital either way, as keyboards are labelled.
class CKeyButton : public CQM3DButton {
public:
    CKeyButton(CQMWindow* parent, const CQMRect& rect, int commandId, char16_t lower, char16_t upper);

    void SetShift(bool shifted);
    char16_t GetLower() const { return m_lower; }
    char16_t GetUpper() const { return m_upper; }

private:
    char16_t m_lower;
    char16_t m_upper;
};
