/*
 * Checks where two message counts and their captions are placed, how they are coloured and what a
 * change of the counts repaints. The tests build the windows on the fixture's host, add them as
 * its children and read places, texts and colours back from the labels inside. Theme colours are
 * set before the windows are built; SetCounts then drives the changes.
 */
#include "brevant/ui/messagecountwnd.h"

#include <gtest/gtest.h>

#include "brevant/ui/tests/buttonfixture.h"
#include "brevant/ui/textlabel.h"

namespace {

using MessageCounts = buttontest::ButtonTest;

// Packs the place into one value, so a single comparison covers left, top, width and height.
CQMRect PlaceOf(const CQMWindow* w) { return {w->GetLeft(), w->GetTop(), w->GetWidth(), w->GetHeight()}; }

TEST_F(MessageCounts, SideBySideSplitsTwoHundredPixelUnits) {
    // The two units take 400 of the 500 pixels, so the last 100 on the right stay empty.
    auto* counts = new CMessageCountWnd(host.get(), {0, 0, 500, 100}, CMessageCountWnd::kSideBySide);
    host->AddChild(counts);
    // u = 200, a = 120: count, caption, count, caption from the left.
    EXPECT_EQ(PlaceOf(counts->GetFirstCount()), CQMRect(0, 0, 120, 100));
    EXPECT_EQ(PlaceOf(counts->GetNewCaption()), CQMRect(120, 0, 80, 100));
    EXPECT_EQ(PlaceOf(counts->GetSecondCount()), CQMRect(200, 0, 120, 100));
    EXPECT_EQ(PlaceOf(counts->GetOldCaption()), CQMRect(320, 0, 80, 100));
    EXPECT_EQ(counts->GetNewCaption()->GetFontSize(), 20);
}

TEST_F(MessageCounts, CountsShareOneFontSizeAndCaptionsTheirColours) {
    theme.SetColour(71, hosttest::kRed);
    theme.SetColour(72, hosttest::kBlue);
    for (int layout : {CMessageCountWnd::kSideBySide, CMessageCountWnd::kStacked}) {
        SCOPED_TRACE(layout);
        auto* counts = new CMessageCountWnd(host.get(), {0, 0, 300, 100}, layout);
        host->AddChild(counts);
        counts->SetCounts(counts, 3, 12, 1);
        EXPECT_EQ(counts->GetFirstCount()->GetText(), CQMString(u"3"));
        EXPECT_EQ(counts->GetSecondCount()->GetText(), CQMString(u"12"));
        // One digit against nine in columns of the same layout would fit at different sizes if
        // each were fitted alone; equal sizes show that the longer number also decides for the
        // shorter.
        counts->SetCounts(counts, 1, 123456789, 0);
        EXPECT_EQ(counts->GetFirstCount()->GetFontSize(), counts->GetSecondCount()->GetFontSize());
        EXPECT_EQ(counts->GetNewCaption()->GetText(), CQMString(u"NEW"));
        EXPECT_EQ(counts->GetOldCaption()->GetText(), CQMString(u"OLD"));
        EXPECT_EQ(counts->GetFirstCount()->GetTextColor(), hosttest::kRed);
        EXPECT_EQ(counts->GetNewCaption()->GetTextColor(), hosttest::kRed);
        EXPECT_EQ(counts->GetSecondCount()->GetTextColor(), hosttest::kBlue);
        EXPECT_EQ(counts->GetOldCaption()->GetTextColor(), hosttest::kBlue);
    }
}

TEST_F(MessageCounts, StackedCountsSitOverACaptionBand) {
    auto* box = new CMessageCountBox(host.get(), {0, 0, 200, 102});
    host->AddChild(box);
    // Inset by one pixel: 100 high, of which the bottom 30 are the band.
    EXPECT_EQ(PlaceOf(box->GetFirstCount()), CQMRect(0, 1, 100, 70));
    EXPECT_EQ(PlaceOf(box->GetSecondCount()), CQMRect(100, 1, 100, 70));
    EXPECT_EQ(PlaceOf(box->GetNewCaption()), CQMRect(0, 71, 100, 30));
    EXPECT_EQ(box->GetNewCaption()->GetTextFormat(), 18);
    // Drops whatever building and adding the box recorded, so that the comparison below sees just
    // what SetCounts causes: one entry, the box, and none for its labels.
    host->invalidated.clear();
    box->SetCounts(box, 2, 5, 1);
    EXPECT_EQ(box->GetSecondCount()->GetText(), CQMString(u"5"));
    EXPECT_EQ(host->invalidated, std::vector<CQMWindow*>{box}) << "the box repaints as a whole";
}

}  // namespace
