#include "brevant/ui/iconwnd.h"

#include <gtest/gtest.h>

#include "brevant/graphics/tests/blitfixture.h"
#include "brevant/ui/tests/iconfixture.h"

namespace {

class IconWindow : public icontest::IconTest {
protected:
    void SetUp() override {
        IconTest::SetUp();
        MakeHost();
    }
    void ServeIcons(int width, int height) {
        ServeIcon(CIcon::kFormatPng, icontest::RedPng(width, height));
        LogInToController();
    }
    CIconWnd* MakeWindow(const CQMRect& rect, const char* name) {
        auto* window = new CIconWnd(host.get(), rect, CQMString(name));
        host->AddChild(window);
        return window;
    }
};

TEST_F(IconWindow, WaitsForTheIconOnlyWhenDrawingIntoAnImage) {
    ServeIcons(20, 20);
    CIconWnd* window = MakeWindow({10, 10, 20, 20}, "MAIN\\ICON");
    ASSERT_NE(window->GetIcon(), nullptr);
    EXPECT_EQ(window->GetIcon(), cache.Find(CQMString("MAIN\\ICON"), 0));
    // On the screen the icon is asked for and the window is repainted when it comes.
    CQMDC screen(window);
    window->Paint(&screen, 0);
    EXPECT_EQ(window->GetIcon()->GetState(), CIcon::kPending);
    // An image of our own is kept: the icon is waited for and drawn into it.
    CDIBDC image(320, 240, 0, 0, 0, 0);
    image.Clear(hosttest::kMarker);
    window->Paint(&image, 0);
    EXPECT_EQ(window->GetIcon()->GetState(), CIcon::kLoaded);
    pixeltest::ExpectPixels("icon", pixeltest::Rows(image), [](int x, int y) {
        return x >= 10 && x < 30 && y >= 10 && y < 30 ? ToRGB565(hosttest::kRed) : hosttest::kMarker;
    });
}

TEST_F(IconWindow, ScaledWidthKeepsTheIconsProportions) {
    ServeIcons(200, 100);
    EXPECT_EQ(MakeWindow({0, 0, 10, 10}, "WIDE")->GetScaledWidth(50), 100);
    CIconWnd* none = MakeWindow({0, 0, 10, 10}, "");
    EXPECT_EQ(none->GetIcon(), nullptr);
    EXPECT_EQ(none->GetScaledWidth(50), 0);
    CQMDC screen(none);
    none->Paint(&screen, 0);  // draws nothing, and does not fail
}

}  // namespace
