#include "common/addresstext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AddressText, DottedQuadTakesFourNumbersAndNothingElse) {
    struct Case {
        const char* text;
        bool ok;
        std::uint8_t bytes[4];
    };
    const Case cases[] = {
        {"127.0.0.1", true, {127, 0, 0, 1}},   {"10.1.2.3", true, {10, 1, 2, 3}},
        {"255.255.255.255", true, {255, 255, 255, 255}},
        {"256.0.0.1", false, {}},              {"1.2.3", false, {}},
        {"1.2.3.4.5", false, {}},              {"1.2.3.4 ", false, {}},
        {"1..3.4", false, {}},                 {"0001.2.3.4", false, {}},
        {"a.b.c.d", false, {}},                {"", false, {}},
        {"-1.2.3.4", false, {}},
    };
    for (const Case& c : cases) {
        std::uint8_t bytes[4] = {9, 9, 9, 9};
        EXPECT_EQ(ParseDottedQuad(c.text, bytes), c.ok) << c.text;
        if (c.ok) {
            for (int i = 0; i < 4; ++i) EXPECT_EQ(bytes[i], c.bytes[i]) << c.text;
        } else {
            EXPECT_EQ(bytes[0], 9) << c.text;  // nothing written on failure
        }
    }
}

TEST(AddressText, PortIsDecimalOneTo65535) {
    struct Case {
        const char* text;
        bool ok;
        std::uint16_t port;
    };
    const Case cases[] = {{"1", true, 1},    {"65535", true, 65535}, {"4567", true, 4567}, {"0", false, 0},
                          {"65536", false, 0}, {"123456", false, 0},  {"12a", false, 0},    {"", false, 0},
                          {" 80", false, 0},   {"-80", false, 0}};
    for (const Case& c : cases) {
        std::uint16_t port = 0;
        EXPECT_EQ(ParsePortText(c.text, port), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(port, c.port) << c.text;
        }
    }
}

}  // namespace
