#include "drivers/haidrv/haievent.h"

HAIEvent HAIDecodeEvent(std::uint8_t high, std::uint8_t low) {
    HAIEvent event;
    if (high == 0) {
        event.kind = HAIEvent::kButton;
        event.number = low;
    } else if (high >= 4 && high <= 11) {
        event.kind = high <= 7 ? HAIEvent::kZone : HAIEvent::kUnit;
        event.number = (high & 1) * 256 + low;
        event.on = (high & 2) != 0;
    } else if (high == 2) {
        event.kind = HAIEvent::kAlarm;
        event.number = low & 15;
        event.emergency = low >> 4 == 2;
    } else if (high == 3 && low < 14) {
        // Left as they are.
    } else if (const int mode = high >> 4 & 7, area = high & 15; mode < 7 && area != 0) {
        event.kind = HAIEvent::kArming;
        event.number = area;
        event.mode = mode;
        event.delay = (high & 0x80) != 0;
    } else if (high >= 0xF0 && high <= 0xF5) {
        event.kind = high <= 0xF1 ? HAIEvent::kLightingUnit : HAIEvent::kKeypadButton;
        event.number = low;
        event.on = high == 0xF1;
    }
    return event;
}
