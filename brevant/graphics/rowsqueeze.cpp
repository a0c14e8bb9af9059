#include "brevant/graphics/rowsqueeze.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace rowsqueeze {
namespace {

#if defined(__x86_64__)
// Eight pairs a step. With w at least half the width, eight pairs come from a window of sixteen
// source pairs, picked out by two in-register permutes; the source pair of each is stepped on as
// a quotient and a remainder of k x width / w. Answers the j where the window would leave the
// source row or the last eight pairs no longer fit.
__attribute__((target("avx2"))) int PairsWide(std::uint16_t* to, const std::uint16_t* from, int first, int last,
                                              int width, int w) {
    int q[8], r[8];
    q[0] = first / 2 * width / w;
    r[0] = first / 2 * width % w;
    for (int i = 1; i < 8; ++i) {
        const int sum = r[i - 1] + width % w, carry = sum >= w;
        q[i] = q[i - 1] + width / w + carry;
        r[i] = sum - carry * w;
    }
    __m256i quotient = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
    __m256i remainder = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r));
    const __m256i stepQuotient = _mm256_set1_epi32(8 * width / w), stepRemainder = _mm256_set1_epi32(8 * width % w);
    const __m256i seven = _mm256_set1_epi32(7), wide = _mm256_set1_epi32(w), lastRemainder = _mm256_set1_epi32(w - 1);
    // The first pair's source pair again in scalars: loads need not wait for the vector.
    int base = q[0], baseRemainder = r[0];
    const int baseStep = 8 * width / w, baseStepRemainder = 8 * width % w;
    int j = first;
    for (; j + 14 < last && 2 * (base + 16) <= width; j += 16) {
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + 2 * base));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + 2 * base + 16));
        const __m256i offset = _mm256_sub_epi32(quotient, _mm256_set1_epi32(base));
        const __m256i pairs = _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(low, offset),
                                                 _mm256_permutevar8x32_epi32(high, offset),
                                                 _mm256_cmpgt_epi32(offset, seven));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + j), pairs);
        quotient = _mm256_add_epi32(quotient, stepQuotient);
        remainder = _mm256_add_epi32(remainder, stepRemainder);
        const __m256i carry = _mm256_cmpgt_epi32(remainder, lastRemainder);
        quotient = _mm256_sub_epi32(quotient, carry);
        remainder = _mm256_sub_epi32(remainder, _mm256_and_si256(carry, wide));
        baseRemainder += baseStepRemainder;
        const int baseCarry = baseRemainder >= w;  // no branch: it goes either way as often
        base += baseStep + baseCarry;
        baseRemainder -= baseCarry * w;
    }
    return j;
}
#endif

}  // namespace

int Pairs(std::uint16_t* to, const std::uint16_t* from, int first, int last, int width, int w) {
    int j = first;
#if defined(__x86_64__)
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide && 2 * w >= width) j = PairsWide(to, from, first, last, width, w);
#endif
    // The source advances width / w pixels a pixel: after k pairs it is at 2 x (k x width / w),
    // whole pairs quotient a step and one more each time the remainder has added up to w.
    const int quotient = 2 * (width / w), remainder = width % w;
    int sx = 2 * (j / 2 * width / w), error = j / 2 * width % w;
    for (; j < last && sx + 1 < width; j += 2) {
        std::memcpy(to + j, from + sx, 2 * sizeof *to);
        sx += quotient;
        error += remainder;
        if (error >= w) {
            error -= w;
            sx += 2;
        }
    }
    return j;
}

}  // namespace rowsqueeze
