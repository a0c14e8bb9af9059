#include "brevant/pages/video/idct.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <random>

namespace {

using Block = std::array<std::int16_t, 64>;
using Samples = std::array<std::uint8_t, 64>;

// f(y, x) = 1/4 sum C(u) C(v) F(v, u) cos((2x + 1) u pi / 16) cos((2y + 1) v pi / 16).
std::array<double, 64> ReferenceIdct(const Block& block) {
    static const auto basis = [] {
        std::array<std::array<double, 8>, 8> c{};  // [k][n] = C(k) cos((2n + 1) k pi / 16)
        for (int k = 0; k < 8; ++k)
            for (int n = 0; n < 8; ++n)
                c[k][n] = (k == 0 ? std::numbers::sqrt2 / 2 : 1.0) * std::cos((2 * n + 1) * k * std::numbers::pi / 16);
        return c;
    }();
    // Separable: along the rows, then down the columns.
    std::array<double, 64> rows{}, out{};
    for (int v = 0; v < 8; ++v)
        for (int x = 0; x < 8; ++x)
            for (int u = 0; u < 8; ++u) rows[8 * v + x] += basis[u][x] * block[8 * v + u] / 2;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            for (int v = 0; v < 8; ++v) out[8 * y + x] += basis[v][y] * rows[8 * v + x] / 2;
    return out;
}

Samples Copy(const Block& block) {
    Samples out;
    out.fill(0x77);
    EXPECT_EQ(IdctCopy(block.data(), out.data(), 8), 0);
    return out;
}

Block Add(Block block) {
    EXPECT_EQ(IdctAdd(block.data()), 0);
    return block;
}

// The random blocks of the IEEE 1180 accuracy test: coefficients in [-low, high], both signs.
TEST(Idct, StaysWithinOneOfTheExactTransform) {
    std::mt19937 random(1180);
    struct Range {
        int low, high;
    };
    for (Range range : {Range{256, 255}, Range{5, 5}, Range{300, 300}}) {
        std::uniform_int_distribution<int> coefficient(-range.low, range.high);
        int peakAdd = 0, peakCopy = 0;
        double squaredAdd = 0;
        const int kBlocks = 10000;
        for (int b = 0; b < kBlocks; ++b) {
            Block block;
            for (auto& c : block) c = static_cast<std::int16_t>(coefficient(random));
            for (int sign : {1, -1}) {
                Block signedBlock;
                for (int i = 0; i < 64; ++i) signedBlock[i] = static_cast<std::int16_t>(sign * block[i]);
                std::array<double, 64> exact = ReferenceIdct(signedBlock);
                Block residual = Add(signedBlock);
                Samples samples = Copy(signedBlock);
                for (int i = 0; i < 64; ++i) {
                    double rounded = std::round(exact[i]);
                    int addError = std::abs(std::clamp(int{residual[i]}, -256, 255) - int(std::clamp(rounded, -256.0, 255.0)));
                    int copyError = std::abs(int{samples[i]} - int(std::clamp(rounded, 0.0, 255.0)));
                    peakAdd = std::max(peakAdd, addError);
                    peakCopy = std::max(peakCopy, copyError);
                    squaredAdd += addError * addError;
                }
            }
        }
        EXPECT_LE(peakAdd, 1) << "range -" << range.low << ".." << range.high;
        EXPECT_LE(peakCopy, 1) << "range -" << range.low << ".." << range.high;
        RecordProperty("mse_" + std::to_string(range.high), std::to_string(squaredAdd / (2.0 * kBlocks * 64)));
    }
}

// 16 x 2048 x cos((2n + 1) k pi / 16) with the cosine rounded to 11 bits first.
std::int64_t Basis(int k, int n) { return 16 * std::lround(2048 * std::cos((2 * n + 1) * k * std::numbers::pi / 16)); }

TEST(Idct, SparseBlocksTakeTheShortcuts) {
    Block zero{};
    Samples zeros{};
    EXPECT_EQ(Copy(zero), zeros);
    EXPECT_EQ(Add(zero), zero);

    for (int d : {1, -1, 7, 100, -100, 255, 2047, -2048, 32767, -32768}) {
        std::int64_t firstPass = (2896 * d + 256) >> 9;
        // Only line k holds a value, its first coefficient: every first-pass output of it is the same.
        for (int k = 0; k < 8; ++k) {
            std::int64_t want[8];
            for (int n = 0; n < 8; ++n)
                want[n] = k == 0 ? (1448 * firstPass + 32768) >> 16
                                 : (((Basis(k, n) * (firstPass * 4096)) >> 16) + 32768) >> 16;
            Block rows{}, columns{};
            rows[8 * k] = static_cast<std::int16_t>(d);  // IdctAdd's lines are rows
            columns[k] = static_cast<std::int16_t>(d);   // IdctCopy's are columns
            Block residual = Add(rows);
            Samples samples = Copy(columns);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    ASSERT_EQ(residual[8 * y + x], std::clamp<std::int64_t>(want[y], -32768, 32767))
                        << "d " << d << " line " << k << " at " << x << ", " << y;
                    ASSERT_EQ(samples[8 * y + x], std::clamp<std::int64_t>(want[x], 0, 255))
                        << "d " << d << " line " << k << " at " << x << ", " << y;
                }
        }
    }
}

TEST(IdctEntries, CopyShiftsOutTheFractionAndClearsTheBlock) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coefficient(-2048 * 16, 2047 * 16);
    Block block;
    for (auto& c : block) c = static_cast<std::int16_t>(coefficient(random) / 4);
    block[0] = 1024 * 16 + 9;  // a bright picture, so that samples land inside 0 .. 255
    Block shifted;
    for (int i = 0; i < 64; ++i) shifted[i] = static_cast<std::int16_t>(block[i] >> 4);

    std::uint8_t picture[8 * 12];
    std::memset(picture, 0x55, sizeof picture);
    IdctCopyEntry(block.data(), picture, 12);
    EXPECT_EQ(block, Block{});
    Samples want = Copy(shifted);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x) EXPECT_EQ(picture[12 * y + x], x < 8 ? want[8 * y + x] : 0x55);
}

TEST(IdctEntries, AddTakesTheDcPathOnlyWhenItRoundsLikeTheTransform) {
    std::uint8_t prediction[64];
    for (int i = 0; i < 64; ++i) prediction[i] = static_cast<std::uint8_t>(i * 4);  // 0 .. 252

    // DC path: the rounded DC term added to every sample, clamped; only block[0] and block[63]
    // are cleared.
    for (int dc0 : {5 * 128 + 63, -5 * 128 - 65, 40 * 128, -300 * 16 + 16}) {
        Block block{};
        block[0] = static_cast<std::int16_t>(dc0);
        block[63] = 16;  // the mismatch bit
        block[5] = 3;    // never there in a stream, and so left alone
        ASSERT_NE(block[0] & 0x70, 0x40);
        std::uint8_t picture[64];
        std::memcpy(picture, prediction, 64);
        IdctAddEntry(129, block.data(), picture, 8);
        int dc = (dc0 + 64) >> 7;
        for (int i = 0; i < 64; ++i) EXPECT_EQ(picture[i], std::clamp(prediction[i] + dc, 0, 255)) << dc0;
        Block left{};
        left[5] = 3;
        EXPECT_EQ(block, left);
    }

    // Full path: any other last, or a DC with 0x40 under 0x70: residuals of the shifted block.
    for (auto [last, dc0] : {std::pair{129, 4 * 128 + 0x40}, std::pair{130, 4 * 128}, std::pair{5, -700}}) {
        Block block{};
        block[0] = static_cast<std::int16_t>(dc0);
        block[1] = -800;
        block[63] = 16;
        Block shifted;
        for (int i = 0; i < 64; ++i) shifted[i] = static_cast<std::int16_t>(block[i] >> 4);
        Block residual = Add(shifted);
        std::uint8_t picture[64];
        std::memcpy(picture, prediction, 64);
        IdctAddEntry(last, block.data(), picture, 8);
        for (int i = 0; i < 64; ++i)
            EXPECT_EQ(picture[i], std::clamp(prediction[i] + residual[i], 0, 255)) << last << " " << dc0;
        EXPECT_EQ(block, Block{});
    }
}

// A damaged stream can give any 16-bit coefficient: the sanitizers watch every sum.
TEST(Idct, AnySixteenBitBlockIsSafe) {
    std::mt19937 random(16);
    std::uniform_int_distribution<int> coefficient(-32768, 32767);
    std::uint8_t picture[64] = {};
    for (int b = 0; b < 20000; ++b) {
        Block block;
        int fill = b % 4;  // dense, extremes, and one or two lines
        for (int i = 0; i < 64; ++i) {
            int value = coefficient(random);
            if (fill == 1) value = value < 0 ? -32768 : 32767;
            if (fill >= 2 && i / 8 != 3 && (fill == 2 || i % 8 != 5)) value = 0;
            block[i] = static_cast<std::int16_t>(value);
        }
        Block residual = Add(block);
        Copy(block);
        Block entry = block;
        IdctCopyEntry(entry.data(), picture, 8);
        entry = block;
        IdctAddEntry(b % 3 ? 129 : 64, entry.data(), picture, 8);
        ASSERT_GE(residual[0], -32768);  // keeps the loop's results alive
    }
    Block extreme;
    extreme.fill(-32768);
    Block residual = Add(extreme);
    EXPECT_EQ(residual[0], -32768);  // saturated, not wrapped
}

}  // namespace
