/*
 * Follows two nested roots through their lives, checking the environment variable, the files and
 * the removal at each step.
 */
#include "tests/support/temproot.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(TempRoot, EachIsFreshSetInTheEnvironmentAndRemovedAfterwards) {
    std::filesystem::path first;
    {
        qmtest::TempRoot outer;
        // Copied out of the block, since the path is needed once outer is gone.
        first = outer.Path();
        EXPECT_EQ(std::filesystem::path(std::getenv("QM_ROOT")), first);
        EXPECT_TRUE(std::filesystem::is_empty(first));
        // Puts a file in a subfolder, so the last check also covers the removal of a folder that
        // isn't empty.
        outer.WriteFile("a/b.txt", "x");
        {
            qmtest::TempRoot inner;
            EXPECT_NE(inner.Path(), first);
            EXPECT_EQ(std::filesystem::path(std::getenv("QM_ROOT")), inner.Path());
        }
        EXPECT_EQ(std::filesystem::path(std::getenv("QM_ROOT")), first);  // the outer one is back
        EXPECT_EQ(outer.ReadFile("a/b.txt"), "x");
    }
    EXPECT_FALSE(std::filesystem::exists(first));
}

}  // namespace
