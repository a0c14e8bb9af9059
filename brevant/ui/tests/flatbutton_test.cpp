/*
 * Checks the frame, colours and owner of three frameless buttons: CFlat3DButton, CFlatButton and
 * CStripButton. Each is placed on a panel but given a different window as its owner, so a button
 * that took its parent for the owner would fail. The inner rectangles of the first two are
 * compared with that of a plain button stripped of its frame, so only the insets they add
 * themselves are tested.
 */
#include "brevant/ui/flatbutton.h"

#include "brevant/ui/flat3dbutton.h"
#include "brevant/ui/stripbutton.h"
#include "brevant/ui/tests/buttonfixture.h"

namespace {

class FlatButtons : public buttontest::ButtonTest {
protected:
    // A panel between the host and the buttons, so that the owner is not the parent.
    CQMWindow* Panel() {
        auto* panel = new CQMWindow(host.get(), {0, 0, 320, 240}, CQMWindow::kKindPlain);
        host->AddChild(panel);
        return panel;
    }
    // The inner rectangle of the frameless base button at the same place.
    CQMRect PlainInner(CQMWindow* parent, const CQMRect& rect) {
        // Never added to the parent: it lives only long enough to be measured, with corner, edge
        // and bevel at 0.
        CQM3DButton plain(parent, rect, 1);
        plain.SetShape(0, 0, 0);
        return plain.GetFrameInnerRect();
    }
};

TEST_F(FlatButtons, FlatButtonsAreFramelessGreyAndReportToTheirOwner) {
    CQMWindow* panel = Panel();
    const CQMRect rect(10, 10, 100, 40);
    auto* flat3d = new CFlat3DButton(panel, owner, rect, 7);
    auto* flat = new CFlatButton(panel, owner, rect, 8);
    for (CQM3DButton* button : {static_cast<CQM3DButton*>(flat3d), static_cast<CQM3DButton*>(flat)}) {
        panel->AddChild(button);
        EXPECT_TRUE(button->GetFlags() & CQMButton::kFlatButton);
        // The sum is 0 only if all three are, since none of these widths is expected to be
        // negative.
        EXPECT_EQ(button->GetCornerRadius() + button->GetEdgeWidth() + button->GetBevelWidth(), 0);
        EXPECT_EQ(button->GetBackColor(), 0x808080u);
        EXPECT_EQ(button->GetOwner(), owner);
    }
    const CQMRect base = PlainInner(panel, rect);
    const CQMRect in3d = flat3d->GetFrameInnerRect();
    // Four pixels go on the left and on the right, hence 8 off the width, with the full height
    // kept.
    EXPECT_EQ(in3d, CQMRect(base.x + 4, base.y, base.width - 8, base.height));
    const CQMRect inFlat = flat->GetFrameInnerRect();
    // The same sides, and also two pixels at the top and at the bottom.
    EXPECT_EQ(inFlat, CQMRect(base.x + 4, base.y + 2, base.width - 8, base.height - 4));
}

TEST_F(FlatButtons, AStripButtonLeavesThreePixelsOnTheLeft) {
    theme.SetColour(37, hosttest::kGreen);
    CQMWindow* panel = Panel();
    auto* strip = new CStripButton(panel, {20, 0, 60, 30}, 9, owner);
    panel->AddChild(strip);
    EXPECT_EQ(strip->GetOwner(), owner);
    EXPECT_EQ(strip->GetTextColor(), hosttest::kGreen);
    EXPECT_EQ(strip->GetFontSize(), theme.Metric(41));
    EXPECT_TRUE(strip->GetFaceStyle() & CQM3DButton::kFlat);
    EXPECT_EQ(strip->GetCornerRadius() + strip->GetEdgeWidth() + strip->GetBevelWidth(), 0);
    // Relative to the button itself: 3 of its 60 pixels stay free on the left, which leaves 57.
    EXPECT_EQ(strip->GetFrameInnerRect(), CQMRect(3, 0, 57, 30));
}

}  // namespace
