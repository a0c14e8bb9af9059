/*
 * Checks that a cutout button leaves out of its face the area covered by overlapping siblings, and
 * that its content rectangle shrinks to what remains. The test reads face pixels and the inner
 * rectangle before and after adding siblings, and must drop the cached faces in between. A last
 * render through the host shows that the cut face is the one drawn.
 */
#include "brevant/ui/cutoutbutton.h"

#include <gtest/gtest.h>

#include "brevant/ui/switch8way.h"
#include "brevant/ui/tests/buttonfixture.h"

namespace {

// Every channel fits a 16-bit pixel, and back and face differ clearly, so a cut shows as a changed
// pixel.
constexpr COLORREF kBack = RGB(128, 128, 128);
constexpr COLORREF kFace = RGB(0, 248, 0);

class CutoutTest : public buttontest::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        theme.SetMetric(33, 0);
        owner->SetFaceColor(kBack);
        button = new CCutoutButton(owner, {0, 0, 200, 100}, 1);
        owner->AddChild(button);
        button->SetFaceColor(kFace);
        button->SetBackColor(kBack);
        button->SetShape(8, 2, 3);
    }
    CCutoutButton* button = nullptr;
};

TEST_F(CutoutTest, OverlappingSiblingsAreCutOutOfTheFaceAndTheContentMovesAside) {
    CDIBDC* whole = button->GetUpFace();
    ASSERT_NE(whole, nullptr);
    // (160, 52) lies close to the centre of the pad added below, so the same spot can be compared
    // before and after.
    EXPECT_EQ(*whole->GetPixelAddress(160, 52), ToRGB565(kFace));
    const CQMRect full = button->GetFrameInnerRect();
    EXPECT_GT(full.Right(), 180);

    // Covers x 120 to 199 and y 10 to 89 of the 200 x 100 button, so its right part is lost.
    auto* pad = new CSwitch8Way(owner, {120, 10, 80, 80}, RGB(255, 255, 255), RGB(0, 0, 248), 0);
    owner->AddChild(pad);
    pad->SetEdgeWidth(2);
    pad->SetBevelWidth(3);
    auto* apart = new CSwitch8Way(owner, {0, 150, 80, 80}, RGB(255, 255, 255), RGB(0, 0, 248), 0);
    owner->AddChild(apart);  // does not overlap: no cut
    // Without this the button could go on using the face made before the siblings existed.
    button->DropFaces();
    CDIBDC* cut = button->GetUpFace();
    ASSERT_NE(cut, nullptr);
    EXPECT_NE(*cut->GetPixelAddress(160, 52), ToRGB565(kFace));  // under the pad
    EXPECT_EQ(*cut->GetPixelAddress(60, 52), ToRGB565(kFace));
    // Ten pixels left of the pad's rectangle the face must still be whole, so the cut stays near
    // the pad.
    EXPECT_EQ(*cut->GetPixelAddress(110, 52), ToRGB565(kFace));
    const CQMRect inner = button->GetFrameInnerRect();
    // The content now ends before the pad's left edge at 120, where it reached beyond 180 before,
    // yet stays wider than 80.
    EXPECT_LT(inner.Right(), 120);
    EXPECT_GT(inner.width, 80);
    EXPECT_EQ(inner.y, full.y);

    // The face is what the button draws.
    std::unique_ptr<CDIBDC> image = host->RenderToImage(0);
    EXPECT_EQ(*image->GetPixelAddress(60, 52), ToRGB565(kFace));
}

}  // namespace
