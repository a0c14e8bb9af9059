// The zone rows' indicators and the bypass a tap on one gives.
#include <algorithm>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/pages/security/securityzonelist.h"
#include "brevant/pages/security/securityzonesview.h"
#include "brevant/pages/security/tests/securitypagefixture.h"

namespace {

using securitytest::kPartition;
using securitytest::PartitionStatus;
using securitytest::SecurityPageTest;
using Indicator = CSecurityZoneList::Indicator;

class SecurityZoneListTest : public SecurityPageTest {
protected:
    static constexpr COLORREF kLabel = RGB(255, 255, 255);

    void SetUp() override {
        SecurityPageTest::SetUp();
        // Font and label colour are set before the page opens, since the list renders its
        // indicators ahead of drawing its rows.
        UseSolidFont(18);  // the theme's label font (metric 41)
        theme.SetColour(1, kLabel);
        OpenHouse();
        ASSERT_NE(page, nullptr);
        Choose(CSecurityPage::kZones);
        auto* zones = dynamic_cast<CSecurityZonesView*>(page->GetView());
        ASSERT_NE(zones, nullptr);
        list = zones->GetList();
        PaintScreen();
    }
    // A press and a release in the Bypass column, on the rows given.
    void Tap(int downRow, int upRow) {
        // IndicatorLeft counts from the list's own left edge, as the pen calls do, so no screen
        // conversion is needed.
        const int x = list->IndicatorLeft(CSecurityZoneList::kBypass) + list->GetIndicatorWidth() / 2;
        auto y = [&](int row) {
            const CQMRect r = list->GetItemRectAt(row);
            return r.y + r.height / 2;
        };
        list->OnPenDown(x, y(downRow), 0);
        EXPECT_EQ(list->GetPressedRow(), downRow);
        // The row is held from press to release and dropped whichever row the release hits, so no
        // press carries over into the next tap.
        list->OnPenUp(x, y(upRow), 0);
        EXPECT_EQ(list->GetPressedRow(), -1);
    }
    // Gives each record as {partition, zone}, from bytes 0 and 4, and checks on the way that it
    // went out from sender 0.
    std::vector<std::vector<std::int32_t>> Sent(std::size_t mark, std::int16_t id) {
        std::vector<std::vector<std::int32_t>> out;
        for (const auto& r : SentSince(mark, id)) {
            EXPECT_EQ(r.senderId, 0);
            out.push_back({securitytest::IntAt(r.data, 0), securitytest::IntAt(r.data, 4)});
        }
        return out;
    }

    CSecurityZoneList* list = nullptr;
};

TEST_F(SecurityZoneListTest, TheIndicatorsArePreRenderedInTheirColoursAndAlphas) {
    // A COLORREF has red in its low byte: 0xFF0000 is blue, for the bypass, and 0x0000FF is red,
    // for the fault.
    const struct {
        Indicator which;
        COLORREF colour;
    } kinds[] = {{CSecurityZoneList::kBypass, 0xFF0000}, {CSecurityZoneList::kFault, 0x0000FF},
                 {CSecurityZoneList::kOK, 0x00FF00}};
    // Lit indicators have the full colour, the others half of it. Both forms are more opaque at
    // the edge than inside: 255 against 175 (0xAF), and 200 against 150 (0x96).
    const struct {
        int on;
        int percent;
        int fill;
        int edge;
    } forms[] = {{1, 100, 0xAF, 255}, {0, 50, 0x96, 200}};
    for (const auto& k : kinds)
        for (const auto& f : forms) {
            CAlphaDIBDC* image = list->GetIndicator(k.which, f.on);
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->m_width, list->GetIndicatorWidth());
            EXPECT_EQ(image->m_height, CSecurityZoneList::kRowHeight);
            const std::uint16_t fill = ToRGB565(ScaleColorPercent(f.percent, k.colour));
            // Edge and fill share one colour and differ in alpha alone. The edge is two pixels
            // wide, so (1, 1) and the last column belong to it and (2, 2) is already fill.
            EXPECT_EQ(*image->GetPixelAddress(1, 1), fill) << k.which << f.on;
            EXPECT_EQ(*image->GetAlphaAddress(1, 1), f.edge) << k.which << f.on;
            EXPECT_EQ(*image->GetAlphaAddress(image->m_width - 1, 20), f.edge);
            EXPECT_EQ(*image->GetAlphaAddress(2, 2), f.fill);
            // The label's pixels stand out of the fill as opaque as the edge.
            int label = 0;
            for (int y = 0; y < image->m_height; ++y)
                for (int x = 0; x < image->m_width; ++x)
                    if (*image->GetPixelAddress(x, y) != fill) {
                        ++label;
                        EXPECT_EQ(*image->GetAlphaAddress(x, y), f.edge);
                    }
            EXPECT_GT(label, 100) << k.which << f.on;
        }
    // "BYPASS", the widest label, is six characters of 10 pixels in the label font.
    EXPECT_EQ(list->GetIndicatorWidth(), 6 * 10 + 8);
}

TEST_F(SecurityZoneListTest, TheIndicatorLabelsStandInTheMiddleOfTheirImages) {
    CAlphaDIBDC* image = list->GetIndicator(CSecurityZoneList::kBypass, 1);
    ASSERT_NE(image, nullptr);
    const std::uint16_t fill = *image->GetPixelAddress(1, 1);
    // The start values lie beyond both ends, so an image without a label leaves top greater than
    // bottom and fails the ASSERT_LE.
    int top = image->m_height, bottom = -1;
    for (int y = 0; y < image->m_height; ++y)
        for (int x = 0; x < image->m_width; ++x)
            if (*image->GetPixelAddress(x, y) != fill) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_LE(top, bottom);
    // Compares the free rows above and below the label, allowing 1 for an uneven remainder: in 40
    // rows a label on rows 10 to 28 leaves 10 and 11.
    EXPECT_NEAR(top, image->m_height - 1 - bottom, 1);
}

TEST_F(SecurityZoneListTest, TheRowsShowTheirIndicatorsOnOrOff) {
    Deliver(0, PartitionStatus{{}, {{10, 0x6}, {11, 0x8}}, 0x4});
    PaintScreen();
    const CQMRect row0 = list->GetItemRectAt(0);
    const CQMRect row1 = list->GetItemRectAt(1);
    // Reads the indicator's pixel (1, 1), which lies on its edge, at the place where the row shows
    // it.
    auto lit = [&](const CQMRect& row, Indicator which) {
        const int x = list->ToScreenX(list->IndicatorLeft(which) + 1);
        const int y = list->ToScreenY(row.y + 1);
        return ScreenAt(x, y);
    };
    // Zone 10 (bypassed and faulted) and zone 11 (not OK): their Fault, Bypass and OK edges.
    EXPECT_NE(lit(row0, CSecurityZoneList::kFault), lit(row1, CSecurityZoneList::kFault));
    EXPECT_NE(lit(row0, CSecurityZoneList::kBypass), lit(row1, CSecurityZoneList::kBypass));
    EXPECT_EQ(lit(row0, CSecurityZoneList::kOK), lit(row1, CSecurityZoneList::kOK));  // off in both
    // Kept for comparison with the next status, whose empty zone list sets both states back to 0
    // and lights OK.
    const std::uint16_t okOff = lit(row0, CSecurityZoneList::kOK);
    Deliver(0, PartitionStatus{{}, {}, 0x4});
    PaintScreen();
    EXPECT_NE(lit(row0, CSecurityZoneList::kOK), okOff);
    EXPECT_EQ(lit(row0, CSecurityZoneList::kOK), lit(row1, CSecurityZoneList::kOK));
}

TEST_F(SecurityZoneListTest, ATapOnBypassBypassesOrRestoresTheZoneOfADisarmedPartition) {
    std::size_t mark = Mark();
    Tap(0, 0);
    EXPECT_EQ(Sent(mark, CSecurityZoneList::kMsgBypass), (std::vector<std::vector<std::int32_t>>{{kPartition, 10}}));
    EXPECT_TRUE(Sent(mark, CSecurityZoneList::kMsgRestore).empty());

    // The 0x2 bit marks the zone as bypassed, so the same kind of tap now asks for a restore.
    Deliver(0, PartitionStatus{{}, {{11, 0x2}}, 0x4});
    mark = Mark();
    Tap(1, 1);
    EXPECT_EQ(Sent(mark, CSecurityZoneList::kMsgRestore), (std::vector<std::vector<std::int32_t>>{{kPartition, 11}}));
    EXPECT_TRUE(Sent(mark, CSecurityZoneList::kMsgBypass).empty());
}

TEST_F(SecurityZoneListTest, NothingIsSentForAReleaseElsewhereOrWhileArmed) {
    std::size_t mark = Mark();
    // Pressed on row 0 but released on row 1, so neither zone counts as tapped.
    Tap(0, 1);
    Deliver(0, PartitionStatus{{}, {}, 0x1 | (1 << 16)});
    // Tap expects the row to be held even while armed, so it is the release that sends nothing,
    // not the press that is refused.
    Tap(2, 2);
    EXPECT_TRUE(Sent(mark, CSecurityZoneList::kMsgBypass).empty());
    EXPECT_TRUE(Sent(mark, CSecurityZoneList::kMsgRestore).empty());
    // A press outside the column holds no row.
    list->OnPenDown(1, list->GetItemRectAt(0).y + 5, 0);
    EXPECT_EQ(list->GetPressedRow(), -1);
    list->OnPenUp(1, list->GetItemRectAt(0).y + 5, 0);
}

}  // namespace
