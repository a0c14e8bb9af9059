/*
 * Checks that constructing a CMathTables fills the global root and sine tables and publishes the
 * object, and that StartTimer stores a positive count.
 */
#include "brevant/graphics/mathtables.h"

#include <gtest/gtest.h>

#include "brevant/core/isqrt.h"

TEST(CMathTablesTest, FillsTheTablesAndPublishesThem) {
    CMathTables tables;
    EXPECT_EQ(g_pMathTables, &tables);
    EXPECT_GT(tables.frequency, 0);
    struct Case {
        int i, root, scaled;
    };
    // scaled is 16 times the root, cut to an integer: 2 gives 22.6, so 22.
    for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 16}, Case{2, 1, 22}, Case{15, 3, 61}, Case{16, 4, 64}, Case{4096, 64, 1024}}) {
        EXPECT_EQ(g_pSqrtTable[c.i], c.root) << c.i;
        EXPECT_EQ(g_pSqrt256Table[c.i], c.scaled) << c.i;
    }
    for (int i = 0; i < kMathTableSize; ++i) {
        const int r = g_pSqrtTable[i];
        ASSERT_TRUE(r * r <= i && (r + 1) * (r + 1) > i) << i;
    }
    struct Sine {
        int i, value;
    };
    // The values fit 50 + 50 * sin(2 * pi * i / 100): entry 1 is 53.1, cut to 53.
    for (const Sine& s : {Sine{0, 50}, Sine{1, 53}, Sine{25, 100}, Sine{50, 50}, Sine{75, 0}}) EXPECT_EQ(g_sineTable[s.i], s.value) << s.i;
}

TEST(CMathTablesTest, StartTimerReadsTheCounter) {
    CMathTables tables;
    tables.StartTimer();
    EXPECT_GT(tables.startCount, 0);
}
