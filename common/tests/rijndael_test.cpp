/*
 * Checks the cipher against known answers and its two encryption paths against each other, then
 * the padding and login helpers. A cipher object needs a successful MakeKey before EncryptBlock;
 * until then encryption returns 0 and leaves the output alone.
 */
#include "common/rijndael.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/qmstring.h"

namespace {

std::vector<std::uint8_t> Hex(const std::string& hex) {
    std::vector<std::uint8_t> out;
    // Two digits make one byte. The bound i + 1 drops an odd last digit, and stoi throws if a pair
    // does not start with a hex digit.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Known answers of the published standard (appendix B and C).
TEST(Rijndael, AesKnownAnswers) {
    struct Case {
        const char* key;
        const char* plain;
        const char* cipher;
    } cases[] = {
        {"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734", "3925841d02dc09fbdc118597196a0b32"},
        {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff", "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
         "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "00112233445566778899aabbccddeeff",
         "8ea2b7ca516745bfeafc49904b496089"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> key = Hex(c.key), plain = Hex(c.plain), out(16);
        CRijndael cipher;
        // Lengths are in bytes, so 32, 48 and 64 hex digits give keys of 16, 24 and 32. The
        // assertion ends the test before a cipher without a key is used.
        ASSERT_EQ(cipher.MakeKey(key.data(), nullptr, static_cast<int>(key.size()), 16), 1);
        ASSERT_EQ(cipher.EncryptBlock(plain.data(), out.data()), 1);
        EXPECT_EQ(out, Hex(c.cipher)) << c.key;
    }
}

}  // namespace

// Calls each encryption path by name, so that the test decides which one runs. It stands outside
// the unnamed namespace because a type in there could not be named by a declaration in a header.
struct RijndaelPaths {
    static void Table(const CRijndael& c, const std::uint8_t* in, std::uint8_t* out) { c.EncryptAes(in, out); }
    static void General(const CRijndael& c, const std::uint8_t* in, std::uint8_t* out) { c.EncryptGeneral(in, out); }
};

namespace {

TEST(Rijndael, TablePathEqualsTheStepByStepPath) {
    for (int keyLength : {16, 24, 32}) {
        std::vector<std::uint8_t> key(32), plain(16), table(16), general(16);
        // The key length enters each byte, so every round has a different key. The largest value,
        // 31 * 7 + 32 = 249, still fits a byte.
        for (int i = 0; i < 32; ++i) key[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 7 + keyLength);
        for (int i = 0; i < 16; ++i) plain[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(255 - i * 3);
        CRijndael cipher;
        ASSERT_EQ(cipher.MakeKey(key.data(), nullptr, keyLength, 16), 1);
        RijndaelPaths::Table(cipher, plain.data(), table.data());
        RijndaelPaths::General(cipher, plain.data(), general.data());
        EXPECT_EQ(table, general) << keyLength;
    }
}

TEST(Rijndael, WideBlocksUseMoreRoundsAndAllColumns) {
    std::vector<std::uint8_t> key(32, 0x11), plain(32, 0), a(32), b(32);
    for (int block : {24, 32}) {
        CRijndael cipher;
        ASSERT_EQ(cipher.MakeKey(key.data(), nullptr, 16, block), 1);
        cipher.EncryptBlock(plain.data(), a.data());
        plain[static_cast<std::size_t>(block - 1)] ^= 1;  // the last column takes part
        cipher.EncryptBlock(plain.data(), b.data());
        // Flipping the same bit again restores the zeros for the next block size.
        plain[static_cast<std::size_t>(block - 1)] ^= 1;
        EXPECT_NE(a, b) << block;
    }
}

TEST(Rijndael, RefusesBadLengthsAndUnsetKeys) {
    std::uint8_t key[32] = {}, block[16] = {1}, out[16] = {7};
    CRijndael cipher;
    EXPECT_EQ(cipher.EncryptBlock(block, out), 0);
    EXPECT_EQ(out[0], 7);  // nothing written
    EXPECT_EQ(cipher.MakeKey(key, nullptr, 20, 16), 0);
    EXPECT_EQ(cipher.MakeKey(nullptr, nullptr, 16, 16), 0);
    // Both refused MakeKey calls leave the cipher without a key, so encryption still fails.
    EXPECT_EQ(cipher.EncryptBlock(block, out), 0);
}

TEST(PadToBlockSize, WholeBlocksOfFill) {
    struct Case {
        int chars;
        // Empty text still gives one block, 16 characters get no extra block, and 17 go up to 32.
        int size;
    } cases[] = {{0, 16}, {3, 16}, {16, 16}, {17, 32}, {32, 32}};
    for (const Case& c : cases) {
        int size = 0;
        // The caller owns the returned array and must free it with delete[]; the padded size comes
        // back through the pointer.
        std::unique_ptr<std::uint8_t[]> padded(PadToBlockSize(CQMString(std::string(static_cast<std::size_t>(c.chars), 'p').c_str()), &size, 0xEE));
        EXPECT_EQ(size, c.size) << c.chars;
        for (int i = 0; i < size; ++i) EXPECT_EQ(padded[static_cast<std::size_t>(i)], i < c.chars ? 'p' : 0xEE);
    }
}

TEST(LoginResponse, PasswordAndChallengeAreZeroFilledToOneBlock) {
    // A three-character password is its bytes and 13 zeros; the challenge beyond 16 characters is ignored.
    std::uint8_t response[16], expected[16];
    // Both texts are UTF-16 here while the reference uses plain bytes, so each character has to
    // become one byte first. The challenge has 19 characters, and XYZ falls outside the block.
    MakeLoginResponse(CQMString(u"0123456789abcdefXYZ"), CQMString(u"abc"), response);
    std::uint8_t key[16] = {'a', 'b', 'c'};
    const char* challenge = "0123456789abcdef";
    CRijndael reference;
    reference.MakeKey(key, nullptr, 16, 16);
    // The password serves as the key and the challenge as the block that is encrypted.
    reference.EncryptBlock(reinterpret_cast<const std::uint8_t*>(challenge), expected);
    EXPECT_EQ(std::vector<std::uint8_t>(response, response + 16), std::vector<std::uint8_t>(expected, expected + 16));
}

}  // namespace
