#pragma once
#include <array>
#include <cstdint>

#include "brevant/core/sink.h"
#include "brevant/ui/qmwindow.h"

class CQM3DButton;
class CQMPushButton;
class CThermostat;

// The schedule mode of a thermostat (run the program, permanent, temporary or timed hold) and the
// length of a timed hold, with its countdown between the controller's status replies.
class CHVACHoldWnd : public CQMWindow, public CObjectSink {
public:
    static constexpr int kCmdRunProgram = 1000;
    static constexpr int kCmdTimedHold = 1003;
    static constexpr int kCmdDown = 1004;
    static constexpr int kCmdUp = 1005;
    static constexpr int kCmdPressUp = 1006;
    static constexpr int kCmdPressDown = 1007;
    static constexpr int kCmdRelease = 1008;
    static constexpr int kMinHold = 15;
    static constexpr int kMaxHold = 14400;
    static constexpr std::uint32_t kCountdownMs = 1000;

    CHVACHoldWnd(CQMWindow* parent, const CQMRect& rect, CThermostat* model);
    ~CHVACHoldWnd() override;

    void UpdateButtons(int holdMode);
    // The timed hold's time left, never below 0: the controller's value less the time since it came.
    void ShowRemaining();
    CQMPushButton* GetHoldButton(int mode) const;
    CQM3DButton* GetUpButton() const { return m_pUp; }
    CQM3DButton* GetDownButton() const { return m_pDown; }
    int IsAdjusting() const { return m_bAdjusting; }

    int OnCommand(int id, int count) override;
    CQMWindow* SendCommand(int id) override;
    int OnIdle(int busy) override;
    int NotifyState(int item, int flags, void*) override { return NotifyState(item, flags); }
    int NotifyState(int, int) override;

private:
    bool Animates();
    void StepHold(int seconds);

    CThermostat* m_pModel;
    std::array<CQMPushButton*, 4> m_holdButtons{};  // the strips'
    CQM3DButton* m_pDown = nullptr;
    CQM3DButton* m_pUp = nullptr;
    std::uint32_t m_dwCountdownTick;
    std::uint32_t m_dwStatusTick;
    int m_bAdjusting = 0;
    int m_bPressStepped = 0;  // the arrow's own command at the touch is part of the press's step
};
