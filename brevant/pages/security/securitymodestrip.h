#pragma once
#include <vector>

#include "brevant/core/sink.h"
#include "brevant/ui/qmwindow.h"

class CButtonStrip;
class CQMPushButton;
class CSecurityPartition;

// The security page's row of arming modes. A code-free mode arms from a hold-to-confirm button;
// a mode that takes a code blinks and passes its command to the parent, which opens the code
// entry. While armed only the disarm button works, unless the partition allows mode changes.
class CSecurityModeStrip : public CQMWindow, public CObjectSink {
public:
    static constexpr int kFirstModeCommand = 2000;
    static constexpr int kLastModeCommand = 2100;

    CSecurityModeStrip(CQMWindow* parent, const CQMRect& rect, CSecurityPartition* partition);
    ~CSecurityModeStrip() override;

    void Update(int redraw);
    // The current mode's button alone selected (the first while disarmed), nothing blinking.
    void Reset();

    int GetButtonCount() const { return static_cast<int>(m_buttons.size()); }
    CQMPushButton* GetButton(int index) const;
    CButtonStrip* GetStrip() const { return m_pStrip; }

    int NotifyState(int item, int flags) override;
    int NotifyState(int item, int flags, void*) override { return NotifyState(item, flags); }
    int OnCommand(int id, int fromChild) override;

private:
    int CurrentIndex() const;
    int Redraws();

    CSecurityPartition* m_pPartition;
    CButtonStrip* m_pStrip = nullptr;
    std::vector<CQMPushButton*> m_buttons;
};
