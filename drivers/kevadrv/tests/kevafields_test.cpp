/*
 * Checks how a device line becomes fields and numbers, and that text conversion loses no bytes.
 * Split runs a line through KevaText and CKEVAFields and collects the fields, so one comparison
 * covers both their count and their content.
 */
#include "drivers/kevadrv/kevafields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/kevadrv/kevatext.h"

namespace {

std::vector<std::string> Split(const std::string& line) {
    CKEVAFields f(KevaText(line));
    std::vector<std::string> out;
    for (int i = 0; i < f.Count(); ++i) out.push_back(f.Text(i));
    return out;
}

TEST(KEVAFields, SplitsAtCommasAndLineFeeds) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Split("PWR,3,1"), (V{"PWR", "3", "1"}));
    EXPECT_EQ(Split("A,,B"), (V{"A", "", "B"}));
    EXPECT_EQ(Split("A\nB,C"), (V{"A", "B", "C"}));
    EXPECT_EQ(Split("A,B,"), (V{"A", "B,"}));  // the last character stays with its field
    // Five fields are the limit: "f" and "g" are dropped, not joined to the fifth.
    EXPECT_EQ(Split("a,b,c,d,e,f,g"), (V{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(Split(""), (V{""}));
    EXPECT_EQ(CKEVAFields(KevaText("X,1")).Text(7), "");
}

TEST(KEVAFields, NumbersReadAsTheDeviceWritesThem) {
    struct Case {
        const char* text;
        // A number too large for an int stops at 2147483647 instead of wrapping.
        int value;
    } cases[] = {{"40", 40}, {" -6", -6}, {"+05", 5}, {"12ab", 12}, {"x", 0}, {"", 0}, {"99999999999", 2147483647}};
    for (const Case& c : cases) EXPECT_EQ(CKEVAFields::ReadNumber(c.text), c.value) << c.text;
}

// A zone-status record carries NUL bytes: the text keeps every one of them.
TEST(KevaText, CarriesNulAndCrBytes) {
    // The length is given because a plain literal would end at its first NUL: six characters plus
    // three control bytes make 9.
    const std::string bytes("QRY,1,\0\r\0", 9);
    const CQMString text = KevaText(bytes);
    EXPECT_EQ(text.GetLength(), 9);
    EXPECT_EQ(KevaBytes(text), bytes);
    CQMString copy(text);
    EXPECT_EQ(KevaBytes(copy), bytes);
    EXPECT_TRUE(KevaContains(text, "QRY"));
    EXPECT_TRUE(KevaContains(text, ""));
    EXPECT_FALSE(KevaContains(text, "ACK"));
}

}  // namespace
