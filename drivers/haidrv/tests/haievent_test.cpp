// The controller's events, sorted by what they change.
#include <gtest/gtest.h>

#include <cstdint>

#include "drivers/haidrv/haievent.h"

namespace {

TEST(HAIEvent, SortsEventsByTheirHighByte) {
    struct Case {
        std::uint8_t high, low;
        HAIEvent::Kind kind;
        int number;
        bool on;
    };
    for (const Case& c : {Case{0x00, 0x09, HAIEvent::kButton, 9, false}, Case{0x04, 0x05, HAIEvent::kZone, 5, false},
                          Case{0x07, 0x02, HAIEvent::kZone, 258, true}, Case{0x0A, 0x10, HAIEvent::kUnit, 16, true},
                          Case{0x09, 0x01, HAIEvent::kUnit, 257, false}, Case{0x02, 0x23, HAIEvent::kAlarm, 3, false},
                          Case{0xF0, 0x07, HAIEvent::kLightingUnit, 7, false}, Case{0xF1, 0x07, HAIEvent::kLightingUnit, 7, true},
                          Case{0xF4, 0x02, HAIEvent::kKeypadButton, 2, false}, Case{0x03, 0x0D, HAIEvent::kIgnored, 0, false},
                          Case{0xF6, 0x00, HAIEvent::kIgnored, 0, false}, Case{0x70, 0x00, HAIEvent::kIgnored, 0, false}}) {
        const HAIEvent event = HAIDecodeEvent(c.high, c.low);
        EXPECT_EQ(event.kind, c.kind) << int(c.high) << " " << int(c.low);
        EXPECT_EQ(event.number, c.number) << int(c.high) << " " << int(c.low);
        EXPECT_EQ(event.on, c.on) << int(c.high) << " " << int(c.low);
    }
    EXPECT_TRUE(HAIDecodeEvent(0x02, 0x21).emergency);
    EXPECT_FALSE(HAIDecodeEvent(0x02, 0x11).emergency);
}

TEST(HAIEvent, ArmingChangesCarryAreaModeAndDelay) {
    const HAIEvent away = HAIDecodeEvent(0x31, 0x00);
    EXPECT_EQ(away.kind, HAIEvent::kArming);
    EXPECT_EQ(away.number, 1);
    EXPECT_EQ(away.mode, 3);
    EXPECT_FALSE(away.delay);
    const HAIEvent delayed = HAIDecodeEvent(0xB1, 0x00);
    EXPECT_EQ(delayed.mode, 3);
    EXPECT_TRUE(delayed.delay);
    const HAIEvent off = HAIDecodeEvent(0x03, 0x0E);
    EXPECT_EQ(off.kind, HAIEvent::kArming);
    EXPECT_EQ(off.number, 3);
    EXPECT_EQ(off.mode, 0);
}

}  // namespace
