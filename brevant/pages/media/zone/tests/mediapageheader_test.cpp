/*
 * Builds a page header under a test host with known theme metrics and checks the layout it
 * computes, once without and once with a close button. Each pass makes a header, finds its parts
 * by type among its children and compares their rectangles in the header's own coordinates. The
 * header is taken off the host and deleted before the next pass.
 */
#include "brevant/pages/media/zone/mediapageheader.h"

#include <vector>

#include "brevant/ui/dividerwnd.h"
#include "brevant/ui/iconwnd.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/tests/windowhostfixture.h"
#include "brevant/ui/textlabel.h"

namespace {

const CQMRect kPlace{20, 30, 400, 300};

// Looks at direct children in sibling order, so a match nested deeper is not counted. The
// dynamic_cast also accepts classes derived from T.
template <typename T>
std::vector<T*> ChildrenOf(CQMWindow* window) {
    std::vector<T*> found;
    for (CQMWindow* child = window->GetFirstChild(); child; child = child->GetNextSibling())
        if (auto* typed = dynamic_cast<T*>(child)) found.push_back(typed);
    return found;
}

class MediaPageHeaderTest : public hosttest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // These metrics feed the pixel sums below: 20 is the band, while 4 and 10 go into the
        // doubled padding. Changing one shifts the expected rectangles.
        theme.SetMetric(24, 20);
        theme.SetMetric(2, 4);
        theme.SetMetric(40, 10);
        MakeHost(640, 480);
    }
    CMediaPageHeader* Make(int close) {
        auto* header = new CMediaPageHeader(host.get(), kPlace, nullptr, nullptr, CQMString("Source"),
                                            CQMString("MAIN\\96PT\\SIDEBAR\\SOURCE"), close);
        host->AddChild(header);
        return header;
    }
};

// Band 20 + (4 + 10 + 3) x 2 = 54 pixels; the strip inset by 10 is 34 high at row 10.
TEST_F(MediaPageHeaderTest, LaysOutIconTitleDividerAndContentBelowTheBand) {
    struct Case {
        int close;
        int titleLeft;  // after the 60-pixel icon and the gap
    } cases[] = {{0, 80}, {1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.close);
        CMediaPageHeader* header = Make(c.close);
        EXPECT_EQ(CMediaPageHeader::GetHeaderHeight(), 60);
        EXPECT_EQ(header->GetStripHeight(), 34);
        CQMRect content;
        header->GetContentRect(&content);
        // Measured from the header's corner, not the host's: 60 + 10 = 70 down, 400 - 2 x 10 = 380
        // wide and 300 - 70 - 10 = 220 high.
        EXPECT_EQ(content, (CQMRect{10, 70, 380, 220}));

        auto dividers = ChildrenOf<CDividerWnd>(header);
        ASSERT_EQ(dividers.size(), 1u);
        EXPECT_EQ(dividers[0]->GetRectIn(header, dividers[0]), (CQMRect{0, 55, 400, 3}));
        auto labels = ChildrenOf<CTextLabel>(header);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0]->GetText(), CQMString("Source"));
        EXPECT_EQ(labels[0]->GetFontSize(), 40);
        auto icons = ChildrenOf<CIconWnd>(header);
        ASSERT_EQ(icons.size(), 1u);
        const CQMRect icon = icons[0]->GetRectIn(header, icons[0]);
        EXPECT_EQ(icon.width, 60);
        EXPECT_EQ(icon.y + icon.height / 2, 10 + 34 / 2);

        auto buttons = ChildrenOf<CQM3DButton>(header);
        // The flag doubles as the expected count, which works because it is 0 or 1; the assertion
        // also guards buttons[0] below.
        ASSERT_EQ(buttons.size(), static_cast<std::size_t>(c.close));
        if (c.close) {
            EXPECT_EQ(buttons[0]->GetCommandId(), CMediaPageHeader::kCmdClose);
            EXPECT_EQ(buttons[0]->GetRectIn(header, buttons[0]), (CQMRect{10, 7, 40, 40}));
            // The title strip is narrowed about the centre: the icon moves in from the left edge.
            EXPECT_GT(icon.x, 50);
            EXPECT_EQ(labels[0]->GetRectIn(header, labels[0]).x, icon.x + 70);
        } else {
            EXPECT_EQ(icon.x, 0);
            EXPECT_EQ(labels[0]->GetRectIn(header, labels[0]).x, c.titleLeft);
        }
        host->RemoveChild(header);
        delete header;
    }
}

}  // namespace
