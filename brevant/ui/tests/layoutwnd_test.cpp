/*
 * Has a fake controller serve layout bytes and checks which requests a layout window sends, which
 * controls it builds from the reply and where they end up. The bytes have to be in the fixture's
 * map before the window is made, because the request has already been answered when Make returns.
 * The handler counts the requests and keeps the last one, so a test can tell a cached layout from
 * a fetched one. The last test paints a built layout into a memory image and looks for the label's
 * pixels.
 */
#include "brevant/ui/layoutwnd.h"

#include <gtest/gtest.h>

#include "brevant/core/tests/controldefrecord.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/tests/buttonfixture.h"
#include "common/queryitem.h"
#include "common/widetext.h"

namespace {

using deftest::Def;
using qmtest::WireRecord;

constexpr COLORREF kWhite = RGB(255, 255, 255);

class Layouts : public buttontest::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        QueryListCreate();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp, so the query list goes while the base fixture
        // still stands.
        QueryListDestroy();
        ButtonTest::TearDown();
    }
    // The controller answers 9643 with the layout kept under the request's layout id.
    void ServeLayouts() {
        controller.OnRequest(CLayoutWnd::kMsgLayoutRequest, [this](const WireRecord& request) {
            ++asked;
            lastRequest = request;
            // The id is read from the first two bytes, low byte first: 21, 0 gives 21. An id with
            // no entry in the map gets an empty one from operator[], so its reply carries no
            // layout bytes.
            const std::int32_t id = request.data.size() >= 4 ? request.data[0] | request.data[1] << 8 : -1;
            WireRecord reply{request.senderId, CLayoutWnd::kMsgLayoutRequest + 1, layouts[id]};
            return std::vector<WireRecord>{reply};
        });
        LogInToController();
    }
    CLayoutWnd* Make(int layoutId, CQMRect rect = {0, 0, 200, 100}, int layoutType = 0, int parameter = 0) {
        auto* layout = new CLayoutWnd(owner, rect, CQMWindow::kKindPlain, layoutId, parameter, 0, layoutType);
        owner->AddChild(layout);
        return layout;
    }
    static Def Label(int x, int y, int w, int h, const char* caption = "ab") {
        Def d;
        d.type = 100;
        d.caption = caption;
        d.x = x, d.y = y, d.width = w, d.height = h;
        d.text = {255, 255, 255};
        d.style[0] = buttontest::kFontSize;
        return d;
    }

    std::map<std::int32_t, std::vector<std::uint8_t>> layouts;
    int asked = 0;
    WireRecord lastRequest;
};

// The second window repeats id, parameter and layout class with the clock unmoved, so it is built
// without a new request and still gets its own control. Changing the class from 3 to 2 is enough
// to miss the cache.
TEST_F(Layouts, TheLayoutIsAskedForOnceWithinTheCacheHour) {
    layouts[21] = deftest::LayoutData({Label(0, 0, 255, 255)});
    ServeLayouts();
    CLayoutWnd* first = Make(21, {0, 0, 200, 100}, 0, 4);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(lastRequest.data, IntRecord(0, {21, 4, first->GetLayoutType()}).data);
    EXPECT_EQ(first->GetLayoutType(), 3);  // the panel's own class: 320 x 240
    CLayoutWnd* second = Make(21, {0, 0, 200, 100}, 0, 4);
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(second->GetControls().size(), 1u);
    EXPECT_EQ(first->GetControls().size(), 1u);
    Make(21, {0, 0, 200, 100}, 2, 4);  // another layout class is another request
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(lastRequest.data, IntRecord(0, {21, 4, 2}).data);
}

TEST_F(Layouts, NoLayoutAsksNothing) {
    ServeLayouts();
    CLayoutWnd* empty = Make(CLayoutWnd::kNoLayout);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(empty->GetFirstChild(), nullptr);
    EXPECT_EQ(empty->GetFaceColor(), owner->GetFaceColor());
    EXPECT_EQ(empty->GetBackColor(), owner->GetFaceColor());
}

// A grid unit is 1/255 of the window's side, and fractions are dropped: 128 * 200 / 255 = 100, 127
// * 200 / 255 = 99. The last label becomes x 160 * 200 / 255 = 125, y 51 * 100 / 255 = 20 and 40
// by 40 pixels. It lies within both earlier controls, and its parent is the region, which is
// itself a child of the first label.
TEST_F(Layouts, GridUnitsAreScaledToTheWindowAndNestedInTheFirstControlHoldingThem) {
    Def region;
    region.type = 126;
    region.x = 128, region.y = 0, region.width = 127, region.height = 255;
    layouts[22] = deftest::LayoutData({Label(0, 0, 255, 255), region, Label(160, 51, 51, 102)});
    ServeLayouts();
    CLayoutWnd* layout = Make(22);
    ASSERT_EQ(layout->GetControls().size(), 3u);
    CQMWindow* whole = layout->GetControls()[0];
    EXPECT_EQ(whole->GetParent(), layout);
    EXPECT_EQ(whole->GetScreenRect(), CQMRect(0, 0, 200, 100));
    // x 128 and width 127 in 200 pixels: 100 and 99.
    auto* right = dynamic_cast<CRRegionWnd*>(layout->GetControls()[1]);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->GetParent(), whole);
    EXPECT_EQ(right->GetScreenRect(), CQMRect(100, 0, 99, 100));
    // (125, 20, 40, 40) lies in the region, the innermost holder.
    CQMWindow* inner = layout->GetControls()[2];
    EXPECT_EQ(inner->GetParent(), right);
    EXPECT_EQ(inner->GetScreenRect(), CQMRect(125, 20, 40, 40));
}

// Four definitions are stored under a claimed count of 1000000. Type 105 builds no control, a
// width of 0 builds none either, and the fourth is cut short, which leaves "ok" as the one
// control.
TEST_F(Layouts, ACountBeyondTheBytesAndUnbuildableDefinitionsAreSkipped) {
    Def unknown = Label(0, 0, 10, 10);
    unknown.type = 105;
    Def empty = Label(0, 0, 0, 10);
    std::vector<std::uint8_t> data = deftest::LayoutData({unknown, empty, Label(0, 0, 100, 100, "ok"), Label(1, 1, 9, 9)},
                                                         1000000);
    // Six bytes off the end break the last definition, so reading has to stop at the data's end
    // and not at the count.
    data.resize(data.size() - 6);
    layouts[23] = data;
    ServeLayouts();
    CLayoutWnd* layout = Make(23);
    ASSERT_EQ(layout->GetControls().size(), 1u);
    EXPECT_EQ(WideText(layout->GetControls()[0]->GetText()), u"ok");
    // A reply that is not a layout at all builds nothing.
    layouts[24] = {1, 2};
    EXPECT_EQ(Make(24)->GetFirstChild(), nullptr);
}

// Width 127 of 255 gives 127 * 200 / 255 = 99 pixels. A 20-pixel line centred in 100 starts at
// (100 - 20) / 2 = 40, hence rows 40 to 59 below.
TEST_F(Layouts, ALayoutsLabelIsDrawnWhereTheGridPutsIt) {
    layouts[25] = deftest::LayoutData({Label(0, 0, 127, 255)});
    ServeLayouts();
    CLayoutWnd* layout = Make(25);
    ASSERT_EQ(layout->GetControls().size(), 1u);
    CDIBDC image(200, 100);
    image.FillRect(RGB(0, 0, 128), 0, 0, 200, 100);
    layout->Paint(&image, 0);
    // "ab": two 10-pixel glyphs, left-aligned and centred vertically in (0, 0, 99, 100).
    int white = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            // The row step comes from the image, since a stored row may be longer than the 200
            // visible pixels.
            if (image.m_pBits[y * image.GetRowPixels() + x] != ToRGB565(kWhite)) continue;
            ++white;
            EXPECT_LT(x, 20) << "at " << x << "," << y;
            EXPECT_TRUE(y >= 40 && y < 60) << "at " << x << "," << y;
        }
    EXPECT_GT(white, 100);
}

}  // namespace
