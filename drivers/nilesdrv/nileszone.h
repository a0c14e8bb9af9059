#pragma once
#include <memory>

#include "drivers/nilesdrv/nileskeypad.h"
#include "varkel/audio/audiozone.h"
#include "varkel/runtime/qmtimer.h"

// A zone of the GXR2: the core zone with what the unit's status and menu lines leave on it.
class CNilesZone : public CAudioZone {
public:
    explicit CNilesZone(CAudioZoneCtlr* controller) : CAudioZone(controller) {}
    ~CNilesZone() override;

    void RegisterEventServer() override;
    // The core's page, and the keypad menu's mode, interface page, entry and letters.
    void ClearKeypad() override;

    CQMTimer m_statusTimer;
    int m_bStatusQueryPending = 0;
    // Set when a panel shows the zone or the driver made it the unit's current zone.
    int m_bWatched = 0;
    int m_bMenuWaitPending = 0;
    CQMTimer m_menuWaitTimer;
    int m_nBass = 0;  // unit steps -10..10
    int m_nTreble = 0;
    int m_nMenuSourceMode = 0;
    int m_nMenuField = 0;
    // The keypad menu, made when the zone first needs it (CNilesGXR2::KeypadOf).
    std::unique_ptr<CNilesKeypad> m_pKeypad;
};
