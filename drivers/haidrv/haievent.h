#pragma once
#include <cstdint>

// One event of the event reply (high byte, low byte), sorted by what it changes.
struct HAIEvent {
    enum Kind { kIgnored, kButton, kZone, kUnit, kAlarm, kArming, kLightingUnit, kKeypadButton };
    Kind kind = kIgnored;
    // Button, zone or unit number, or the area (partition) of an alarm or arming change.
    int number = 0;
    // Zone faulted, unit on.
    bool on = false;
    // An alarm from an emergency point.
    bool emergency = false;
    // Arming mode 0-6 and the delay bit.
    int mode = 0;
    bool delay = false;
};
HAIEvent HAIDecodeEvent(std::uint8_t high, std::uint8_t low);
