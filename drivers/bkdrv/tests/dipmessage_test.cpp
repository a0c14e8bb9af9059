// The DIP text helpers: message addresses, hex fields and item reading.
#include <gtest/gtest.h>

#include "drivers/bkdrv/bkdipmessage.h"
#include "varkel/runtime/calllog.h"

namespace {

TEST(BKDIPText, AddressDigitAndHexFields) {
    EXPECT_EQ(CBKDIPMessage(3, "(0,G,F4,1;)").Text(), "(3,G,F4,1;)");
    EXPECT_EQ(CBKDIPMessage("(FF,G,O,02;)").Text(), "(FF,G,O,02;)");
    EXPECT_EQ(bkdip::Hex2(10), "0A");
    EXPECT_EQ(bkdip::Hex2(256), "");
    std::string text = "(0,S,Pzz=FF;)";
    bkdip::PutHex2(text, 6, 0x13);
    EXPECT_EQ(text, "(0,S,P13=FF;)");
    EXPECT_EQ(bkdip::ReadHex("0x1F"), 0x1F);  // the "x" counts as a zero digit in its place
    EXPECT_EQ(bkdip::ReadHex("ff"), 255);
}

TEST(BKDIPText, ItemsWithNumbersTextsAndNoEquals) {
    struct Case {
        const char* text;
        std::size_t position;
        bool ok;
        int key;
        int value;
        std::size_t next;
        const char* quoted;
    };
    const Case cases[] = {
        {"01=28,03=5", 0, true, 0x01, 0x28, 6, ""},
        {"01=28,03=5", 6, true, 0x03, 5, 10, ""},
        {"12=\"1 2 3\",1=4", 0, true, 0x12, -1, 11, "1 2 3"},
        {"0=\"open", 0, true, 0, -1, 7, "open"},  // a text without its closing quote ends the body
        {"ABCDE=1", 0, true, 0xBCDE, 1, 7, ""},
        {"24", 0, false, 0, -1, 2, ""},
    };
    CCallLog::Enable(true);
    for (const Case& c : cases) {
        CCallLog::Clear();
        std::string quoted;
        const bkdip::CDIPItem item = bkdip::ParseDIPItem(c.text, c.position, &quoted);
        EXPECT_EQ(item.ok, c.ok) << c.text;
        EXPECT_EQ(item.key, c.key) << c.text;
        EXPECT_EQ(item.value, c.value) << c.text;
        EXPECT_EQ(item.next, c.next) << c.text;
        EXPECT_EQ(quoted, c.quoted) << c.text;
        EXPECT_EQ(CCallLog::Contains("AssertWrap(bkct610i, 158)"), !c.ok) << c.text;
    }
    CCallLog::Enable(false);
}

}  // namespace
