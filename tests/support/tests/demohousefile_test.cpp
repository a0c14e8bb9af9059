/*
 * Checks how the marks of a house file are replaced, with a small house and its list written into
 * a fresh root for each test. The expected texts fix the order of precedence: the caller's value,
 * then the list's, then the mark itself.
 */
#include "tests/support/demohousefile.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/temproot.h"

namespace {

// A house file beside its list of marks: one mark with a value of its own, one without.
class DemoHouseFileTest : public testing::Test {
protected:
    void SetUp() override {
        root.WriteFile("demo-ports", "# mark, value without its simulator\n@A_PTY@\n\n@B_PORT@ 80\n");
        root.WriteFile("house.json", R"({"a": "@A_PTY@", "b": @B_PORT@, "c": @B_PORT@, "mail": "owner@example.net"})");
    }
    std::string House() const { return (root.Path() / "house.json").string(); }

    qmtest::TempRoot root;
};

TEST_F(DemoHouseFileTest, MarksTakeTheTestsValuesElseTheListsOrStay) {
    // The 4000 given here wins over the list's 80 and fills both places of the mark. The @ of the
    // mail address starts no mark and must come through unchanged.
    EXPECT_EQ(qmtest::DemoHouseText(House(), {{"@A_PTY@", "/dev/pts/7"}, {"@B_PORT@", "4000"}}),
              R"({"a": "/dev/pts/7", "b": 4000, "c": 4000, "mail": "owner@example.net"})");
    EXPECT_EQ(qmtest::DemoHouseText(House(), {}), R"({"a": "@A_PTY@", "b": 80, "c": 80, "mail": "owner@example.net"})");
}

TEST_F(DemoHouseFileTest, AMarkTheListLacksIsRefused) {
    // The house is still the one from SetUp, so only the extra value can cause the refusal.
    EXPECT_THROW(qmtest::DemoHouseText(House(), {{"@C_PORT@", "1"}}), std::invalid_argument);
    // Now the unlisted mark is in the house itself, and no values are given.
    root.WriteFile("house.json", R"({"a": "@A_PTY@", "d": @D_PORT@})");
    EXPECT_THROW(qmtest::DemoHouseText(House(), {}), std::invalid_argument);
}

}  // namespace
