#include "platform/programwindow.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/canvas.h"
#include "tests/support/temproot.h"

namespace {

std::vector<std::uint32_t> g_received;

std::int64_t Note(platform::WindowHandle, std::uint32_t message, std::uint64_t, std::int64_t) {
    g_received.push_back(message);
    return 7;
}

class ProgramWindow : public ::testing::Test {
protected:
    void TearDown() override {
        platform::DestroyProgramWindow(window);
        platform::WindowMessage left;
        while (platform::PeekWindowMessage(left)) {
        }
        g_received.clear();
    }

    qmtest::TempRoot root;
    platform::WindowHandle window = platform::CreateProgramWindow("Probe", &Note, 40, 30, {0x408});
};

TEST_F(ProgramWindow, CreationSendsCreateAndGivesTheWindowItsPixels) {
    ASSERT_TRUE(platform::IsProgramWindow(window));
    EXPECT_EQ(g_received, std::vector<std::uint32_t>{platform::kWmCreate});
    auto pixels = platform::GetWindowSurface(window);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->Width(), 40);
    EXPECT_EQ(pixels->Height(), 30);
    EXPECT_EQ(platform::SendWindowMessage(window, 0x400, 0, 0), 7);
}

TEST_F(ProgramWindow, QuitComesAfterWhatWasPostedBeforeIt) {
    platform::PostQuitMessage(3);
    ASSERT_TRUE(platform::PostWindowMessage(window, platform::kWmPenDown, 1, platform::PackPoint(-2, 300)));
    EXPECT_TRUE(platform::HasWaitingMessages());
    platform::WindowMessage m;
    ASSERT_TRUE(platform::PeekWindowMessage(m));
    EXPECT_EQ(m.message, platform::kWmPenDown);
    EXPECT_EQ(platform::PointX(m.lParam), -2);
    EXPECT_EQ(platform::PointY(m.lParam), 300);
    ASSERT_TRUE(platform::PeekWindowMessage(m));
    EXPECT_EQ(m.message, platform::kWmQuit);
    EXPECT_EQ(m.wParam, 3u);
    EXPECT_FALSE(platform::PeekWindowMessage(m));
    EXPECT_FALSE(platform::HasWaitingMessages());
}

TEST_F(ProgramWindow, OnlyTheMessagesItTakesFromOutsideGetThrough) {
    ASSERT_TRUE(platform::PostToWindowClass("Probe", platform::kWmDestroy, 0, 0));
    ASSERT_TRUE(platform::PostToWindowClass("Probe", 0x408, 5, 6));
    platform::WindowMessage m;
    ASSERT_TRUE(platform::PeekWindowMessage(m));
    EXPECT_EQ(m.window, window);
    EXPECT_EQ(m.message, 0x408u);
    EXPECT_EQ(m.wParam, 5u);
    EXPECT_EQ(m.lParam, 6);
    EXPECT_FALSE(platform::PeekWindowMessage(m));
}

TEST_F(ProgramWindow, AnEndedWindowTakesNothingMore) {
    platform::PostWindowMessage(window, 0x400, 0, 0);
    platform::DestroyProgramWindow(window);
    platform::WindowMessage m;
    EXPECT_FALSE(platform::PeekWindowMessage(m));
    EXPECT_FALSE(platform::PostWindowMessage(window, 0x400, 0, 0));
    EXPECT_FALSE(platform::PostToWindowClass("Probe", 0x408, 0, 0));
    EXPECT_FALSE(platform::GetWindowSurface(window));
}

}  // namespace
