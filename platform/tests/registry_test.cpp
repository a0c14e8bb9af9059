/*
 * Checks the registry's text form and the keys that read and write it. RegistryFile parses lines
 * of key, name, type and data parted by tabs, and Format writes them back, keeping lines it could
 * not read. RegistryKey works on registry.txt below the root folder, and a key opened for reading
 * sees what another one writes later. The helpers Text and DWord build the raw bytes that values
 * are compared by.
 */
#include "platform/registryfile.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/registrykey.h"
#include "tests/support/temproot.h"

namespace {

using platform::RegistryFile;
using platform::RegistryType;
using platform::RegistryValue;

// Lays the text out as UTF-16 with a terminating zero unit, which counts in the size: "x" takes 4
// bytes, and empty text takes 2.
RegistryValue Text(std::u16string_view text) {
    RegistryValue value{RegistryType::String, std::vector<std::uint8_t>((text.size() + 1) * 2, 0)};
    std::memcpy(value.data.data(), text.data(), text.size() * 2);
    return value;
}

// Copies the number in the machine's byte order, so on a little-endian one 8080 (0x1F90) becomes
// 90 1F 00 00.
RegistryValue DWord(std::uint32_t number) {
    RegistryValue value{RegistryType::DWord, std::vector<std::uint8_t>(4)};
    std::memcpy(value.data.data(), &number, 4);
    return value;
}

TEST(RegistryFile, HandWrittenLinesAreReadAndBadOnesKept) {
    // The input mixes both line ends, decimal, hexadecimal and negative numbers, a note and a
    // number that does not fit.
    RegistryFile file = RegistryFile::Parse(
        "SOFTWARE\\Quillmont\\brevant\\ProgramDefaults\tBasePort\tREG_DWORD\t8080\r\n"
        "SOFTWARE\\Quillmont\\brevant\\ProgramDefaults\tMask\tREG_DWORD\t0xFFFF0000\n"
        "SOFTWARE\\Quillmont\\brevant\\ProgramDefaults\tLow\tREG_DWORD\t-1\n"
        "# a note of the user's\n"
        "SOFTWARE\\Quillmont\\brevant\\ProgramDefaults\tBroken\tREG_DWORD\t99999999999\n"
        "Init\tDepend40\tREG_BINARY\t14 00 1e 00\n"
        "SOFTWARE\\Quillmont\\brevant\\UserInterface\tDefaultFont\tREG_SZ\tTahoma 100%25%09x\n");
    const std::u16string key = u"software\\QUILLMONT\\Brevant\\programdefaults";  // case does not matter
    ASSERT_NE(file.Find(key, u"baseport"), nullptr);
    EXPECT_EQ(file.Find(key, u"baseport")->data, DWord(8080).data);
    EXPECT_EQ(file.Find(key, u"Mask")->data, DWord(0xFFFF0000u).data);
    EXPECT_EQ(file.Find(key, u"Low")->data, DWord(0xFFFFFFFFu).data);
    EXPECT_EQ(file.Find(key, u"Broken"), nullptr);  // beyond 32 bits
    EXPECT_EQ(file.Find(u"Init", u"Depend40")->data, (std::vector<std::uint8_t>{0x14, 0, 0x1e, 0}));
    const RegistryValue* font = file.Find(u"SOFTWARE\\Quillmont\\brevant\\UserInterface", u"DefaultFont");
    ASSERT_NE(font, nullptr);
    // In text data %25 stands for a percent sign and %09 for a tab, which would otherwise end the
    // field.
    EXPECT_EQ(font->data, Text(u"Tahoma 100%\tx").data);
    // A key exists when a longer path runs through it, but only whole path parts count: Quill is
    // merely the start of Quillmont.
    EXPECT_TRUE(file.HasKey(u"SOFTWARE\\Quillmont"));
    EXPECT_FALSE(file.HasKey(u"SOFTWARE\\Quill"));

    std::string text = file.Format();
    // Lines that were not understood come back as written, while understood ones are written anew:
    // -1 returns as 4294967295.
    EXPECT_NE(text.find("# a note of the user's\n"), std::string::npos);
    EXPECT_NE(text.find("\tBroken\tREG_DWORD\t99999999999\n"), std::string::npos);
    EXPECT_NE(text.find("\tLow\tREG_DWORD\t4294967295\n"), std::string::npos);
    EXPECT_NE(text.find("\tDefaultFont\tREG_SZ\tTahoma 100%25%09x\n"), std::string::npos);
}

// A kept line keeps its line ends: rewriting the file again and again never eats into it (found
// by fuzzing: each rewrite dropped one CR of a line that could not be read).
TEST(RegistryFile, KeptLinesSurviveEveryRewriteAsWritten) {
    // The first line cannot be read as a value, so all three of its CRs stay. The second can, and
    // loses its CR when written anew.
    const std::string text = "a note\r\r\r\nInit\tLaunch20\tREG_SZ\tx\r\n";
    const std::string once = RegistryFile::Parse(text).Format();
    EXPECT_EQ(once, "a note\r\r\r\nInit\tLaunch20\tREG_SZ\tx\n");
    EXPECT_EQ(RegistryFile::Parse(once).Format(), once);
}

TEST(RegistryFile, SetReplacesInPlaceAndRoundTripsEveryType) {
    RegistryFile file;
    ASSERT_TRUE(file.Set(u"K", u"Name", Text(u"line\nbreak\u00E9\u05D0")));
    ASSERT_TRUE(file.Set(u"K", u"Port", DWord(80)));
    ASSERT_TRUE(file.Set(u"K", u"Blob", RegistryValue{RegistryType::Binary, {1, 2, 3, 4, 5, 6, 7, 0xFF}}));
    // The replaced value keeps its place and first spelling, so the text below still says K and
    // Port, between Name and Blob.
    ASSERT_TRUE(file.Set(u"k", u"PORT", DWord(81)));  // the same value, whatever the case
    // A DWord must have exactly the bytes of one; this refused value leaves no line in the text.
    EXPECT_FALSE(file.Set(u"K", u"Short", RegistryValue{RegistryType::DWord, {1, 2}}));
    std::string text = file.Format();
    // The line break is escaped as %0A to keep the value on one line, while letters beyond ASCII
    // are written as plain UTF-8.
    EXPECT_EQ(text, "K\tName\tREG_SZ\tline%0Abreak\xC3\xA9\xD7\x90\n"
                    "K\tPort\tREG_DWORD\t81\n"
                    "K\tBlob\tREG_BINARY\t01 02 03 04 05 06 07 FF\n");
    RegistryFile back = RegistryFile::Parse(text);
    EXPECT_EQ(back.Find(u"K", u"Name")->data, Text(u"line\nbreak\u00E9\u05D0").data);
    EXPECT_EQ(back.Format(), text);
}

TEST(RegistryKey, KeysOpenForOneKindOfAccess) {
    qmtest::TempRoot root;
    EXPECT_EQ(platform::RegistryKey::OpenForReading(u"SOFTWARE\\Quillmont"), nullptr);  // no key yet
    auto writer = platform::RegistryKey::OpenForWriting(u"SOFTWARE\\Quillmont\\x\\S");
    ASSERT_TRUE(writer->SetValue(u"Port", DWord(5)));
    RegistryValue value;
    // A writing key refuses even to read back the value it has just set.
    EXPECT_FALSE(writer->QueryValue(u"Port", value));
    auto reader = platform::RegistryKey::OpenForReading(u"SOFTWARE\\Quillmont\\x\\S");
    ASSERT_NE(reader, nullptr);
    ASSERT_TRUE(reader->QueryValue(u"Port", value));
    EXPECT_EQ(value.data, DWord(5).data);
    EXPECT_FALSE(reader->SetValue(u"Port", DWord(6)));
    ASSERT_TRUE(writer->SetValue(u"Port", DWord(7)));
    ASSERT_TRUE(reader->QueryValue(u"Port", value));  // what was written meanwhile is seen
    EXPECT_EQ(value.data, DWord(7).data);
    // One line remains: setting 7 replaced 5, and the refused 6 never reached the file.
    EXPECT_EQ(root.ReadFile("registry.txt"), "SOFTWARE\\Quillmont\\x\\S\tPort\tREG_DWORD\t7\n");
}

}  // namespace
