#pragma once
#include <cstdint>
#include <vector>

#include "brevant/pages/security/securitycode.h"
#include "brevant/ui/qmwindow.h"

class CQM3DButton;
class CQMPushButton;
class CRRegionWnd;
class CSecurityPartition;

// Arming-mode buttons above a 12-key numeric keypad: the user picks a mode, then types the code.
// The keys work only while a mode is pending; a mode with a code length goes out at its last
// digit, one without waits for Enter. 30 s without input drop the pending mode.
class CSecurityCodePad : public CQMWindow {
public:
    static constexpr int kFirstModeCommand = 2020;
    static constexpr int kLastModeCommand = 2030;
    static constexpr int kCommandSent = 11038;
    static constexpr std::uint32_t kInactivityMs = 30000;

    CSecurityCodePad(CQMWindow* parent, const CQMRect& rect, CSecurityPartition* partition);

    void SetPendingMode(int index);
    int GetPendingMode() const { return m_nPendingMode; }
    void UpdateModeButtons();

    int GetModeButtonCount() const { return static_cast<int>(m_modeButtons.size()); }
    CQMPushButton* GetModeButton(int index) const;
    CQM3DButton* GetKey(int index) const;
    CRRegionWnd* GetKeypadRegion() const { return m_pKeypadRegion; }
    int GetDigitCount() const { return m_entry.Count(); }

    CQMWindow* SendCommand(int id) override;
    int OnCommand(int id, int fromChild) override;
    int OnIdle(int busy) override;
    void Enable(int on, int redraw) override;

private:
    void CreateModeButtons(CQMRect band);
    void CreateKeypad(const CQMRect& rect);
    void ChooseMode(int index);
    void AddDigit(int digit);
    void Submit();
    int Redraws();

    std::uint32_t m_dwInputStamp;
    int m_nPendingMode = -1;
    CSecurityCode m_entry;
    CRRegionWnd* m_pKeypadRegion = nullptr;
    std::vector<CQMPushButton*> m_modeButtons;
    CQM3DButton* m_keys[kKeypadKeys] = {};
    CSecurityPartition* m_pPartition;
    int m_nCodeLength = 0;
};
