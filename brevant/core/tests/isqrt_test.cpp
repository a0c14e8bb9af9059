#include "brevant/core/isqrt.h"

#include <climits>

#include <gtest/gtest.h>

namespace {

TEST(ISqrt, GivesTheLargestRootNotAboveX) {
    struct Case {
        int x, root;
    } cases[] = {{0, 0},       {1, 1},     {15, 3},           {16, 4},     {4096, 64},
                 {4097, 64},   {-1, 0},    {INT_MIN, 0},      {INT_MAX, 46340},
                 {2147395600, 46340}, {2147395599, 46339}};
    for (const Case& c : cases) EXPECT_EQ(ISqrt(c.x), c.root) << c.x;
    for (int x = 0; x < 70000; ++x) {
        long long r = ISqrt(x);
        ASSERT_TRUE(r * r <= x && (r + 1) * (r + 1) > x) << x;
    }
}

// Up to 4096 the answer is the table's, so that the table's owner decides it; above, the bits.
TEST(ISqrt, ReadsTheSquareRootTableWithinItsRange) {
    std::uint8_t table[4097] = {};
    table[4096] = 99;
    table[15] = 7;
    std::uint8_t* const saved = g_pSqrtTable;
    g_pSqrtTable = table;
    EXPECT_EQ(ISqrt(4096), 99);
    EXPECT_EQ(ISqrt(15), 7);
    EXPECT_EQ(ISqrt(4097), 64);
    EXPECT_EQ(ISqrt(-5), 0);
    g_pSqrtTable = saved;
}

}  // namespace
