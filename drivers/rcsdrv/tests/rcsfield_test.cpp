// The status line's field lookup.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "drivers/rcsdrv/rcsfield.h"

namespace {

// "T=" must not match inside "OT=80", nor "M=" inside "FM=1". A key with nothing after it gives an
// empty value, which differs from no value at all. Fifteen characters are still returned, while
// sixteen count as not found.
TEST(RCSField, FindsAKeyOnlyAtTheLineStartOrAfterABlankOrAComma) {
    const struct {
        const char* line;
        const char* key;
        std::optional<std::string> value;
    } cases[] = {
        {"A=0 O=12 OT=80 T=72", "T=", "72"},
        {"A=0 O=12 OT=80", "T=", std::nullopt},
        {"A=0 O=12 FM=1 M=C", "M=", "C"},
        {"A=0 O=12 FM=1", "M=", std::nullopt},
        {"T=70,O=3", "T=", "70"},
        {"A=0,O=12,SPH=68", "O=", "12"},
        {"A=0 O=12 SPH=68", "SP=", std::nullopt},
        {"A=0 O=", "O=", ""},
        {"A=0 O=12,T=71 SP=70", "T=", "71"},
        {"A=0 O=123456789012345", "O=", "123456789012345"},
        {"A=0 O=1234567890123456", "O=", std::nullopt},
        {"", "O=", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(RCSField(c.line, c.key), c.value) << c.line << " " << c.key;
}

// Text that is no number reads as 0, just as empty text does. Fifteen characters, the longest
// value the lookup returns, can exceed an int, so such values stop at INT_MAX or INT_MIN.
TEST(RCSField, ReadsNumbersAsTheThermostatWritesThemHeldToAnInt) {
    EXPECT_EQ(RCSNumber("71"), 71);
    EXPECT_EQ(RCSNumber("-5"), -5);
    EXPECT_EQ(RCSNumber("07"), 7);
    EXPECT_EQ(RCSNumber("H"), 0);
    EXPECT_EQ(RCSNumber(""), 0);
    EXPECT_EQ(RCSNumber("999999999999999"), INT_MAX);
    EXPECT_EQ(RCSNumber("-99999999999999"), INT_MIN);
}

}  // namespace
