// The digest against the test suite of RFC 1321, and its stillness once final.
#include <gtest/gtest.h>

#include <string>

#include "drivers/pk7drv/md5.h"

namespace {

// Writes the high half of each byte first, so 0xD4 gives "d4", and in lower case to match the
// expected strings. The pointer must lead to at least kDigestSize bytes.
std::string Hex(const std::uint8_t* digest) {
    std::string hex;
    static const char kDigits[] = "0123456789abcdef";
    for (int i = 0; i < CMD5::kDigestSize; ++i) {
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 15];
    }
    return hex;
}

// Hashes the whole text in one Update. The empty text goes through Update too, with length 0,
// which must leave the digest that of no bytes.
std::string Digest(const std::string& text) {
    CMD5 md5;
    md5.Init();
    md5.Update(text.data(), static_cast<int>(text.size()));
    md5.Final();
    return Hex(md5.Digest());
}

TEST(MD5, GivesTheDigestsOfRFC1321) {
    const struct {
        const char* text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890", "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) EXPECT_EQ(Digest(c.text), c.digest) << c.text;
}

// An object that was never initialised shows a digest of zeros. After the first Final, both a
// further Update and a second Final must leave the digest of "abc" as it was.
TEST(MD5, NothingChangesAfterFinalUntilInit) {
    CMD5 md5;
    EXPECT_EQ(Hex(md5.Digest()), std::string(32, '0'));
    md5.Init();
    // Two pieces must give the same digest as "abc" passed at once.
    md5.Update("ab", 2);
    md5.Update("c", 1);
    md5.Final();
    md5.Update("more", 4);
    md5.Final();
    EXPECT_EQ(Hex(md5.Digest()), "900150983cd24fb0d6963f7d28e17f72");
    md5.Init();
    md5.Final();
    EXPECT_EQ(Hex(md5.Digest()), "d41d8cd98f00b204e9800998ecf8427e");
}

}  // namespace
