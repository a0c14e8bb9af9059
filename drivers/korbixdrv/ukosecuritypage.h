#pragma once
#include <atomic>
#include <vector>

#include "drivers/devicepages/securitycodepad.h"
#include "drivers/korbixdrv/ukoqmpage.h"
#include "varkel/runtime/objectsink.h"

// The keypad's security page (page 12): the status line and a button for each arming mode that
// the panel lists for the keypad's partition, the current mode latched; a mode that needs a code
// opens the 12-key code pad. The page shows the keypad's own partition only.
class CUKOSecurityPage : public CUKOQMPage, public CObjectSink {
public:
    static constexpr int kStatusHeight = 32;

    explicit CUKOSecurityPage(CUKOQM& keypad);
    ~CUKOSecurityPage() override;

    // 0 the arming list, else the code pad for arming mode state - 1.
    void BuildLayout(int state);
    void UpdateStatus(bool redraw);
    // Noticed on the thread that changed the partition, shown on the keypad's next idle pass.
    using CObjectSink::NotifyState;
    int NotifyState(int sender, int flags) override;
    void Tick() override;
    bool OnCommand(int id, bool pressed) override;

    int PadState() const { return m_pad.State(); }
    int CodeLength() const { return m_pad.CodeLength(); }
    const std::vector<CUKOButton*>& ArmingButtons() const { return m_armingButtons; }
    CUKOTextWindow* StatusText() const { return m_pStatus; }

private:
    void BuildCodePad(const CQMRect& area);
    void BuildArmingList(CQMRect area);
    void BackToList();

    CSecurityCodePad m_pad;
    std::vector<CUKOButton*> m_armingButtons;
    CUKOTextWindow* m_pStatus = nullptr;
    std::atomic<bool> m_bNoticed{false};
};
