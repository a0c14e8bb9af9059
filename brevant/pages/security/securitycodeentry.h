#pragma once
#include <cstdint>

#include "brevant/pages/security/securitycode.h"
#include "brevant/ui/qmwindow.h"

class CQM3DButton;
class CSecurityPartition;

// The keypad the security page shows in place of its panes while a mode waits for its code. It
// sends the code at the mode's code length (or on Enter when the mode has none) and asks its
// parent to close it (2101) after sending, on Cancel and after 10 s without input.
class CSecurityCodeEntry : public CQMWindow {
public:
    static constexpr int kCloseCommand = 2101;
    static constexpr std::uint32_t kInactivityMs = 10000;

    CSecurityCodeEntry(CQMWindow* parent, const CQMRect& rect, CSecurityPartition* partition, int modeIndex);

    CQM3DButton* GetKey(int index) const { return index >= 0 && index < kKeypadKeys ? m_keys[index] : nullptr; }
    int GetDigitCount() const { return m_digits.Count(); }
    int GetModeIndex() const { return m_nModeIndex; }

    CQMWindow* SendCommand(int id) override;
    int OnIdle(int busy) override;

private:
    void Submit();
    void Close();

    std::uint32_t m_dwInputStamp;
    CSecurityPartition* m_pPartition;
    int m_nModeIndex;
    CSecurityCode m_digits;
    int m_nCodeLength = 0;
    CQM3DButton* m_keys[kKeypadKeys] = {};
};
