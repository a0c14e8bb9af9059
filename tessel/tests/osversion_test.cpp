#include "tessel/osversion.h"

#include <gtest/gtest.h>

namespace {

TEST(OsVersion, PacksFourPartsRepeatingTheLastAndMasksOnlyTheFourth) {
    const struct {
        const char* text;
        std::uint32_t packed;
    } cases[] = {
        {"6.0.10", 6u << 26 | 10u << 4 | 10u},
        {"6.0.9", 6u << 26 | 9u << 4 | 9u},
        {"7.0.0", 7u << 26},
        {"1.2.3.4", 1u << 26 | 2u << 20 | 3u << 4 | 4u},
        {"6_0_10", 6u << 26 | 10u << 4 | 10u},
        {"6_0.10", 6u << 26 | 10u << 20 | 10u << 4 | 10u},  // "." first: "6_0" is the first part
        {"6.0.10 (rel)", 6u << 26 | 10u << 4 | 10u},
        {"5.2.20", 5u << 26 | 2u << 20 | 20u << 4 | 4u},
        {"0.100", 100u << 20 | 100u << 4 | 4u},  // spills into the first part's field
        {"x.y", 0},
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(PackOsVersion(c.text), c.packed) << c.text;
    EXPECT_LT(PackOsVersion("6.0.9"), PackOsVersion(kWantedOsVersion));
    (void)PackOsVersion("99999999999999999999.4294967296_");  // wraps, never overflows
}

TEST(OsVersion, TheLastSdkLineWithAColonNamesTheInstalledVersion) {
    const struct {
        std::string text;
        std::vector<std::string> lines;
        std::string installed;
    } cases[] = {
        {"Build 7\r\n\r\nQuillmont SDK Version:   6.0.10\n", {"Build 7", "Quillmont SDK Version:   6.0.10"}, "6.0.10"},
        {"Quillmont SDK Version: 5.0\rQuillmont SDK Version:\t6.0.9", {"Quillmont SDK Version: 5.0", "Quillmont SDK Version:\t6.0.9"}, "6.0.9"},
        {"Quillmont SDK Version 6.0.9\n", {"Quillmont SDK Version 6.0.9"}, ""},  // no colon
        {"OS: 6.0.9 (Quillmont SDK Version: x)", {"OS: 6.0.9 (Quillmont SDK Version: x)"}, "6.0.9 (Quillmont SDK Version: x)"},
        {"\n\r\nno version here", {"no version here"}, ""},
        {"", {}, ""},
    };
    for (const auto& c : cases) {
        const VersionFile file = ReadVersionFile(c.text);
        EXPECT_EQ(file.lines, c.lines) << c.text;
        EXPECT_EQ(file.installed, c.installed) << c.text;
    }
}

TEST(OsVersion, LongLinesAndBinaryBytesAreLinesLikeAnyOther) {
    const std::string longLine = "Quillmont SDK Version: " + std::string(200000, '6');
    VersionFile file = ReadVersionFile(longLine);
    ASSERT_EQ(file.lines.size(), 1u);
    EXPECT_EQ(file.installed.size(), 200000u);
    const std::string binary("\x00\xff\x01:\x80Quillmont SDK Version\x00\n\x7f", 29);
    file = ReadVersionFile(binary);
    ASSERT_EQ(file.lines.size(), 2u);
    EXPECT_EQ(file.lines[0].size(), 27u);
    EXPECT_EQ(file.installed, std::string("\x80Quillmont SDK Version\x00", 23));
}

}  // namespace
