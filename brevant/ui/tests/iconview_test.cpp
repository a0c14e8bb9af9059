/*
 * Checks that an icon view paints the served icon inside its own rectangle and nowhere else, and
 * that setting an empty name drops the icon, so that a repaint leaves the image as it was.
 */
#include "brevant/ui/iconview.h"

#include <gtest/gtest.h>

#include "brevant/graphics/tests/blitfixture.h"
#include "brevant/ui/tests/iconfixture.h"

namespace {

class IconViewTest : public icontest::IconTest {};

TEST_F(IconViewTest, ShowsItsIconUntilAnEmptyNameRemovesIt) {
    MakeHost();
    ServeIcon(CIcon::kFormatPng, icontest::RedPng(20, 20));
    LogInToController();
    auto* view = new CIconView(host.get(), {10, 10, 20, 20}, 0);
    host->AddChild(view);
    view->SetIcon(CQMString("MAIN\\ICON"));
    ASSERT_NE(view->GetIcon(), nullptr);
    ASSERT_TRUE(view->GetIcon()->WaitForImage());
    CDIBDC image(320, 240, 0, 0, 0, 0);
    // The marker colour shows which pixels Paint left alone, so the comparison also catches
    // drawing outside the 20 x 20 square at 10, 10.
    image.Clear(hosttest::kMarker);
    view->Paint(&image, 0);
    pixeltest::ExpectPixels("icon", pixeltest::Rows(image), [](int x, int y) {
        return x >= 10 && x < 30 && y >= 10 && y < 30 ? ToRGB565(hosttest::kRed) : hosttest::kMarker;
    });

    view->SetIcon(CQMString(""));
    EXPECT_EQ(view->GetIcon(), nullptr);
    image.Clear(hosttest::kMarker);
    view->Paint(&image, 0);
    pixeltest::ExpectPixels("no icon", pixeltest::Rows(image), [](int, int) { return hosttest::kMarker; });
}

}  // namespace
