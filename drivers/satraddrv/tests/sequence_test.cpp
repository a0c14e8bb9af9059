// The SSP sequence counter of a fresh process: 2 first, up to 255, then on from 1.
#include <gtest/gtest.h>

#include <vector>

#include "drivers/satraddrv/siriussequence.h"

TEST(SiriusSequence, FirstIsTwoAndItWrapsToOneNeverZero) {
    std::vector<int> taken;
    for (int i = 0; i < 256; ++i) taken.push_back(NextSiriusSequence());
    EXPECT_EQ(taken[0], 2);
    EXPECT_EQ(taken[253], 255);
    EXPECT_EQ(taken[254], 1);
    EXPECT_EQ(taken[255], 2);
    for (int value : taken) EXPECT_NE(value, 0);
}
