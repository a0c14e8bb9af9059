// The zone status bytes, raw temperatures and name records of the controller's replies.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "drivers/haidrv/haireplies.h"
#include "drivers/haidrv/sim/haiomnisimulator.h"

namespace {

// Checks the decoders for zone status bytes, raw temperatures and name records, each of which
// returns an empty optional when its input gives nothing to use. The name tests build whole frames
// with Padded and NameFrame, and the parser gets the frame together with its own length byte.
TEST(HAIZoneStatus, DecodesConditionAlarmAndBypassBits) {
    struct Case {
        std::uint8_t status;
        bool faulted, ready, trouble, alarm, bypassed;
    };
    // Bits 0-1 hold the condition, bits 2-3 the alarm and bits 4-5 the bypass: 0x22 is condition
    // 2, trouble, with bypass 2. The fields affect each other: condition 1 is a fault in 0x01 and
    // 0x31, but not in 0x21, where the bypass is 2. An alarm alone (0x04) reads as faulted and
    // ready at once.
    for (const Case& c : {Case{0x00, false, true, false, false, false}, Case{0x01, true, false, false, false, false},
                          Case{0x02, false, true, true, false, false}, Case{0x04, true, true, false, true, false},
                          Case{0x22, false, true, true, false, true}, Case{0x31, true, false, false, false, true},
                          Case{0x21, false, true, false, false, true}}) {
        const std::optional<HAIZoneStatus> zone = HAIDecodeZoneStatus(c.status);
        ASSERT_TRUE(zone) << int(c.status);
        EXPECT_EQ(zone->faulted, c.faulted) << int(c.status);
        EXPECT_EQ(zone->ready, c.ready) << int(c.status);
        EXPECT_EQ(zone->trouble, c.trouble) << int(c.status);
        EXPECT_EQ(zone->alarm, c.alarm) << int(c.status);
        EXPECT_EQ(zone->bypassed, c.bypassed) << int(c.status);
    }
    // A 3 in the condition (0x03, 0x33) or in the alarm bits (0x0C, 0x2C) gives no result,
    // whatever the bypass bits say.
    for (std::uint8_t unchanged : {0x03, 0x0C, 0x33, 0x2C}) EXPECT_FALSE(HAIDecodeZoneStatus(unchanged)) << int(unchanged);
}

TEST(HAITemperature, RoundsHalfDegreesAwayFromZero) {
    // Raw values are half degrees Celsius from -40: 100 is 10 °C, so 50 °F, and 255 is 87.5 °C, so
    // 189.5 °F, rounded to 190.
    EXPECT_EQ(HAIFahrenheit(100), 50);
    EXPECT_EQ(HAIFahrenheit(255), 190);
    EXPECT_EQ(HAIFahrenheit(20), -22);
    // -29.5 °C is -21.1 °F: adding a half and truncating made it -20.
    EXPECT_EQ(HAIFahrenheit(21), -21);
    EXPECT_EQ(HAIFahrenheit(1), -39);
    // Raw 0 means no reading, not -40 degrees.
    EXPECT_FALSE(HAIFahrenheit(0));
}

std::vector<std::uint8_t> NameFrame(std::vector<std::uint8_t> data) {
    const std::string frame = qmtest::HAIOmniSimulator::Frame(11, data);
    return {frame.begin(), frame.end()};
}

// Fills the name with zeros to room + 1 bytes, so a name of up to room characters keeps a zero
// after it. A longer one would break the size sum.
std::vector<std::uint8_t> Padded(std::vector<std::uint8_t> head, const std::string& name, std::size_t room) {
    head.insert(head.end(), name.begin(), name.end());
    head.resize(head.size() + room - name.size() + 1, 0);
    return head;
}

TEST(HAINameRecord, TakesOneOrTwoNumberBytesByTheLength) {
    const std::vector<std::uint8_t> one = NameFrame(Padded({1, 5}, "Front Door", 15));
    // The length counts the message type as well: 1 + 2 for the head + 16 for the name. The second
    // number byte below makes it 20, which is how the parser tells the two forms apart.
    ASSERT_EQ(one[1], 19);
    const std::optional<HAINameRecord> zone = HAIParseNameRecord(one.data(), one[1]);
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->type, 1);
    EXPECT_EQ(zone->number, 5);
    EXPECT_EQ(zone->name, "Front Door");

    const std::vector<std::uint8_t> two = NameFrame(Padded({1, 1, 2}, "Attic", 15));
    ASSERT_EQ(two[1], 20);
    const std::optional<HAINameRecord> far = HAIParseNameRecord(two.data(), two[1]);
    ASSERT_TRUE(far);
    // High byte first: 1 * 256 + 2.
    EXPECT_EQ(far->number, 258);
    EXPECT_EQ(far->name, "Attic");

    // A name filling its room ends at the last byte, whatever that holds.
    const std::vector<std::uint8_t> full = NameFrame(Padded({3, 9}, "Goodnight Al", 12));
    std::vector<std::uint8_t> spoilt = full;
    // The data ends at index length + 1, as 0x5A and the length byte come before the counted
    // bytes. This overwrites the closing zero.
    spoilt[static_cast<std::size_t>(spoilt[1]) + 1] = 'X';
    EXPECT_EQ(HAIParseNameRecord(spoilt.data(), spoilt[1])->name, "Goodnight Al");
    const std::vector<std::uint8_t> bare = NameFrame({1});
    EXPECT_FALSE(HAIParseNameRecord(bare.data(), bare[1]));
}

}  // namespace
