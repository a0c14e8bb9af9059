#pragma once
#include <vector>

#include "drivers/devicepages/securitycodepad.h"
#include "drivers/pk7drv/pk7basewindow.h"
#include "varkel/house/tablayout.h"
#include "varkel/runtime/objectsink.h"

class CPK7Button;
class CSecPartition;

// The security page (page 3): the current partition's status line and a button for each arming
// mode its panel lists for remotes, the current mode latched. A mode that needs a code opens a
// 12-key code pad; the typed code goes to the panel's component and nowhere else. The side keys
// step through the partitions with wrap, the middle one opens their overview.
class CPK7SecurityPage : public CPK7BaseWindow, public CObjectSink {
public:
    static constexpr int kMaxCode = CSecurityCodePad::kMaxCode;
    enum Command {
        kFirstMode = CSecurityCodePad::kFirstMode, kDigitZero = CSecurityCodePad::kDigitZero,
        kCancel = CSecurityCodePad::kCancel, kEnter = CSecurityCodePad::kEnter
    };

    CPK7SecurityPage(CPK7Device* device, const CQMRect& rect, int previousId, const CTabLayout& partitions);
    ~CPK7SecurityPage() override;

    // 0 the arming list, else the code pad for arming mode state - 1.
    void BuildLayout(int state);
    void UpdateStatus(bool redraw);
    // Also until the finger that typed a code's last digit is lifted.
    bool ShowsCodePad() const override { return m_pad.State() != 0 || m_bPadTouched; }
    int PadState() const { return m_pad.State(); }
    const std::vector<CPK7Button*>& ArmingButtons() const { return m_armingButtons; }
    CPK7TextWindow* StatusText() const { return m_pStatus; }

    using CObjectSink::NotifyState;
    int NotifyState(int sender, int flags) override;
    bool OnKeyDown(int code) override;
    bool OnCommand(int id, int down) override;
    bool OnPenUp() override;

private:
    void BuildCodePad(const CQMRect& area);
    void BuildArmingList(CQMRect area, const CSecPartition& partition);
    void BackToList();

    CTabLayout m_partitions;
    CSecurityCodePad m_pad;
    std::vector<CPK7Button*> m_armingButtons;
    CPK7TextWindow* m_pStatus = nullptr;
    bool m_bPadTouched = false;
};
