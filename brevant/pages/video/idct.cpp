#include "brevant/pages/video/idct.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// 2048 x cos(k pi / 16), rounded; the index is k.
constexpr int kCos[9] = {2048, 2009, 1892, 1703, 1448, 1138, 784, 400, 0};
constexpr int C1 = kCos[1], C2 = kCos[2], C3 = kCos[3], C4 = kCos[4], C5 = kCos[5], C6 = kCos[6], C7 = kCos[7];

// Row k, position n: 16 x 2048 x cos((2n + 1) k pi / 16), the second pass of a block whose only
// non-zero first-pass line is k.
constexpr std::array<std::array<int, 8>, 8> MakeBasis() {
    std::array<std::array<int, 8>, 8> basis{};
    for (int k = 1; k < 8; ++k) {
        for (int n = 0; n < 8; ++n) {
            int angle = (2 * n + 1) * k % 32;  // in pi / 16
            if (angle > 16) angle = 32 - angle;
            basis[k][n] = 16 * (angle > 8 ? -kCos[16 - angle] : kCos[angle]);
        }
    }
    return basis;
}
constexpr auto kBasis = MakeBasis();

// The two passes differ in their rounding. Damaged streams may give any 16-bit coefficient, so
// sums are formed at 64 bits; valid streams never leave the 32-bit range of the original.
struct FirstPass {
    static std::int64_t Rotate(std::int64_t s) { return (181 * (s >> 1) + 64) >> 7; }
    static std::int64_t Round(std::int64_t o) { return (o + 128) >> 8; }
};
struct SecondPass {
    static std::int64_t Rotate(std::int64_t s) { return (181 * ((s + 16) >> 5) + 4) >> 3; }
    static std::int64_t Round(std::int64_t o) { return (o + 32768) >> 16; }
};

// The one-dimensional butterfly on eight inputs in frequency order, x[i * step].
template <class Pass, class T>
std::array<std::int64_t, 8> Butterfly(const T* x, int step) {
    std::int64_t x0 = x[0], x1 = x[step], x2 = x[2 * step], x3 = x[3 * step];
    std::int64_t x4 = x[4 * step], x5 = x[5 * step], x6 = x[6 * step], x7 = x[7 * step];
    std::int64_t a0 = C4 * (x0 + x4), a1 = C4 * (x0 - x4);
    std::int64_t e2 = C2 * x2 + C6 * x6, e3 = C6 * x2 - C2 * x6;
    std::int64_t p = C3 * x3 + C5 * x5, q = C3 * x5 - C5 * x3;
    std::int64_t odd1 = C1 * x1 + C7 * x7, odd7 = C7 * x1 - C1 * x7;
    std::int64_t b0 = odd1 + p, b3 = odd7 + q;
    std::int64_t d1 = odd1 - p, d2 = odd7 - q;
    std::int64_t r1 = Pass::Rotate(d1 + d2), r2 = Pass::Rotate(d1 - d2);
    return {Pass::Round(a0 + e2 + b0), Pass::Round(a1 + e3 + r1), Pass::Round(a1 - e3 + r2),
            Pass::Round(a0 - e2 + b3), Pass::Round(a0 - e2 - b3), Pass::Round(a1 - e3 - r2),
            Pass::Round(a1 + e3 - r1), Pass::Round(a0 + e2 - b0)};
}

// The first pass over eight lines of the block, line i starting at block[i * lineStep] with
// its inputs step apart. Zero lines cost nothing and DC-only lines one multiply.
struct WorkArea {
    std::int32_t t[8][8];
    int counted = 0;
    int line = 0;  // the one line that counted, when only one did
};

void RunFirstPass(const std::int16_t* block, int lineStep, int step, WorkArea& work) {
    for (int i = 0; i < 8; ++i) {
        const std::int16_t* x = block + i * lineStep;
        bool acOnly = true;
        for (int n = 1; n < 8 && acOnly; ++n) acOnly = x[n * step] == 0;
        std::int32_t* out = work.t[i];
        if (acOnly && x[0] == 0) {
            std::fill_n(out, 8, 0);
            continue;
        }
        if (acOnly) {
            std::fill_n(out, 8, (2896 * x[0] + 256) >> 9);
        } else {
            auto o = Butterfly<FirstPass>(x, step);
            for (int n = 0; n < 8; ++n) out[n] = static_cast<std::int32_t>(o[n]);
        }
        ++work.counted;
        work.line = i;
    }
}

// The second pass down column j of the work area; sink(n, value) takes output n.
template <class Sink>
void RunSecondPass(const WorkArea& work, int j, Sink sink) {
    if (work.counted == 1 && work.line == 0) {
        std::int64_t v = (1448 * std::int64_t{work.t[0][j]} + 32768) >> 16;
        for (int n = 0; n < 8; ++n) sink(n, v);
    } else if (work.counted == 1) {
        std::int64_t t = std::int64_t{work.t[work.line][j]} * 4096;
        for (int n = 0; n < 8; ++n) sink(n, (((kBasis[work.line][n] * t) >> 16) + 32768) >> 16);
    } else {
        auto o = Butterfly<SecondPass>(&work.t[0][j], 8);
        for (int n = 0; n < 8; ++n) sink(n, o[n]);
    }
}

std::uint8_t ClampByte(std::int64_t v) { return static_cast<std::uint8_t>(std::clamp<std::int64_t>(v, 0, 255)); }

// Residuals outside 16 bits come only from damaged blocks; they saturate rather than wrap.
std::int16_t ClampSample(std::int64_t v) { return static_cast<std::int16_t>(std::clamp<std::int64_t>(v, -32768, 32767)); }

void ShiftOutFraction(std::int16_t* block) {
    for (int i = 0; i < 64; ++i) block[i] = static_cast<std::int16_t>(block[i] >> 4);
}

}  // namespace

int IdctAdd(std::int16_t* block) {
    WorkArea work;
    RunFirstPass(block, 8, 1, work);  // along the rows
    if (work.counted == 0) return 0;
    for (int j = 0; j < 8; ++j)
        RunSecondPass(work, j, [&](int n, std::int64_t v) { block[8 * n + j] = ClampSample(v); });
    return 0;
}

int IdctCopy(const std::int16_t* block, std::uint8_t* dest, int stride) {
    WorkArea work;
    RunFirstPass(block, 1, 8, work);  // down the columns
    if (work.counted == 0) {
        for (int y = 0; y < 8; ++y) std::memset(dest + y * stride, 0, 8);
        return 0;
    }
    for (int j = 0; j < 8; ++j) {
        std::uint8_t* row = dest + j * stride;
        RunSecondPass(work, j, [&](int n, std::int64_t v) { row[n] = ClampByte(v); });
    }
    return 0;
}

void IdctCopyEntry(std::int16_t* block, std::uint8_t* dest, int stride) {
    ShiftOutFraction(block);
    IdctCopy(block, dest, stride);
    std::memset(block, 0, 64 * sizeof *block);
}

void IdctAddEntry(int last, std::int16_t* block, std::uint8_t* dest, int stride) {
    if (last == 129 && (block[0] & 0x70) != 0x40) {
        int dc = (block[0] + 64) >> 7;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) dest[y * stride + x] = ClampByte(dest[y * stride + x] + dc);
        block[0] = block[63] = 0;
        return;
    }
    ShiftOutFraction(block);
    IdctAdd(block);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) dest[y * stride + x] = ClampByte(dest[y * stride + x] + block[8 * y + x]);
    std::memset(block, 0, 64 * sizeof *block);
}
