#pragma once
#include <atomic>
#include <vector>

#include "drivers/korbixdrv/ukoqmpage.h"
#include "varkel/runtime/objectsink.h"

class CHVACSystem;

// The keypad's climate page (page 13): the keypad's thermostat on one page, its room temperature,
// the set points its mode uses, its fan mode, and buttons that step the fan mode and the system
// mode to their next value. Keys 7 and 8 raise and lower the set point that fits the mode. A new
// mode lays the page out again, and the whole page goes to the keypad at once.
class CUKOHVACPage : public CUKOQMPage, public CObjectSink {
public:
    enum Command { kNextFan = 1000, kNextMode = 1001 };
    static constexpr int kRaiseKey = 7, kLowerKey = 8;

    explicit CUKOHVACPage(CUKOQM& keypad);
    ~CUKOHVACPage() override;

    void UpdateFromState(bool redraw);
    // Noticed on the thread that changed the thermostat, shown on the keypad's next idle pass.
    using CObjectSink::NotifyState;
    int NotifyState(int sender, int flags) override;
    void Tick() override;
    int OnKey(int key) override;
    bool OnCommand(int id, bool pressed) override;

    CUKOTextWindow* RoomText() const { return m_pRoom; }
    CUKOTextWindow* HeatText() const { return m_pHeat; }
    CUKOTextWindow* CoolText() const { return m_pCool; }
    CUKOTextWindow* SetpointText() const { return m_pSetpoint; }
    CUKOTextWindow* ModeNameText() const { return m_pModeName; }
    CUKOTextWindow* OffText() const { return m_pOff; }
    CUKOTextWindow* FanText() const { return m_pFan; }
    CUKOButton* ModeButton() const { return m_pModeButton; }
    CUKOButton* FanButton() const { return m_pFanButton; }

private:
    CHVACSystem* System() const;
    bool HasFanControl() const;
    // The page's area below the title bar, less the button bar only where said.
    CQMRect ContentRect() const;
    int ButtonBarHeight() const;
    void MoveRoomText(CQMRect area);
    void SendWholePage();

    CUKOTextWindow* m_pRoom = nullptr;
    CUKOTextWindow* m_pHeat = nullptr;
    CUKOTextWindow* m_pCool = nullptr;
    CUKOTextWindow* m_pSetpoint = nullptr;
    CUKOTextWindow* m_pModeName = nullptr;
    CUKOTextWindow* m_pOff = nullptr;
    CUKOTextWindow* m_pFan = nullptr;
    CUKOButton* m_pModeButton = nullptr;
    CUKOButton* m_pFanButton = nullptr;
    int m_nLastMode = -1;
    std::atomic<bool> m_bNoticed{false};
};
