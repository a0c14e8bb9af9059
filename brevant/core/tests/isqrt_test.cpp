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

}  // namespace
