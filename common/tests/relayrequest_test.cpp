/*
 * Checks the request as raw bytes: 32 for the name, two for the port and four zeros, 38 in all.
 */
#include "common/relayrequest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/qmstring.h"

namespace {

std::vector<std::uint8_t> Bytes(const QMT_RELAY_REQUEST& request) {
    std::vector<std::uint8_t> bytes(sizeof request);
    std::memcpy(bytes.data(), &request, sizeof request);
    return bytes;
}

TEST(RelayRequest, NamePaddedPortLittleEndianThenZeros) {
    std::vector<std::uint8_t> expected(38, 0);
    std::memcpy(expected.data(), "Home", 4);
    // 443 is 0x01BB, and the low byte goes first.
    expected[32] = 0xBB;  // 443
    expected[33] = 0x01;
    EXPECT_EQ(Bytes(MakeRelayRequest(CQMString("Home"), 443)), expected);

    std::vector<std::uint8_t> wide = Bytes(MakeRelayRequest(CQMString(u"Home"), 80));
    // The explicit length of 5 brings the zero after the name into the comparison; without it the
    // literal would end at "Home".
    EXPECT_EQ(std::string(wide.begin(), wide.begin() + 5), std::string("Home\0", 5));
    EXPECT_EQ(wide[32], 0x50);
    EXPECT_EQ(wide[33], 0x00);
    EXPECT_EQ(std::vector<std::uint8_t>(wide.begin() + 34, wide.end()), std::vector<std::uint8_t>(4, 0));
}

TEST(RelayRequest, LongNameKeepsItsFirst31Characters) {
    std::string name(40, 'n');
    // A changing letter sequence shows a shifted copy, which equal letters would hide.
    for (std::size_t i = 0; i < name.size(); ++i) name[i] = static_cast<char>('A' + i % 26);
    std::vector<std::uint8_t> bytes = Bytes(MakeRelayRequest(CQMString(name.c_str()), 7));
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 31), name.substr(0, 31));
    // The last name byte stays zero, so even a cut name is terminated.
    EXPECT_EQ(bytes[31], 0);
    EXPECT_EQ(bytes[32], 7);
}

}  // namespace
