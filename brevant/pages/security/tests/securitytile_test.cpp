// The security tab built by the frame from the controller's tab list: one tile per partition of
// the 1006 reply, each with its subscribed model and its two state lines.

#include "brevant/graphics/dibdc.h"
#include "brevant/pages/security/tests/securitypagefixture.h"
#include "brevant/ui/icon.h"
#include "brevant/ui/iconcache.h"
#include "brevant/ui/tests/iconfixture.h"

namespace {

using securitytest::kBarn;
using securitytest::kPartition;
using securitytest::PartitionStatus;
using securitytest::SecurityPageTest;

TEST_F(SecurityPageTest, TwoPartitionsGiveTwoSubscribedTilesNamedAfterThem) {
    // Served before Build, because the frame makes the tab from the controller's replies. kBarn is
    // the current partition and the second in the reply, hence index 1 below; 0x2 comes back as
    // the flags.
    ServePartitions(kBarn, 0x2);
    ASSERT_NE(Build(), nullptr);
    ASSERT_EQ(tile->GetItemCount(), 2);
    ASSERT_EQ(tile->GetPartitionCount(), 2);
    const char* names[] = {"House", "Barn"};
    const int ids[] = {kPartition, kBarn};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(tile->GetItem(i)->GetName(), CQMString(names[i]));
        EXPECT_EQ(tile->GetItem(i)->GetKey(), ids[i]);
        // 17000 / 240 is 70, the fraction dropped.
        EXPECT_EQ(tile->GetItem(i)->GetWidthShare(), 17000 / (2 * 20 + 200));  // theme metric 4 at the start
        EXPECT_TRUE(Partition(i)->IsSubscribed());
    }
    EXPECT_EQ(tile->GetCurrentIndex(), 1);
    EXPECT_EQ(tile->GetFlags(), 0x2u);
    // Each model subscribes and asks its status, in that order.
    std::vector<int> subscribed;
    std::vector<int> asked;
    for (int n = 0; n < 2; ++n) {
        qmtest::WireRecord r;
        ASSERT_TRUE(controller.WaitForRecord(CSecurityPartition::kMsgSubscribe, &r));
        // A subscription holds the sink id first and the partition at byte 4; a status request
        // holds just the partition, at byte 0.
        subscribed.push_back(securitytest::IntAt(r.data, 4));
        ASSERT_TRUE(controller.WaitForRecord(CSecurityPartition::kMsgStatusRequest, &r));
        asked.push_back(securitytest::IntAt(r.data, 0));
    }
    EXPECT_EQ(subscribed, (std::vector<int>{kPartition, kBarn}));
    EXPECT_EQ(asked, (std::vector<int>{kPartition, kBarn}));
}

TEST_F(SecurityPageTest, ARepliesCutShortOrEmptyGiveTheWholePartitionsOnly) {
    ServePartitions();
    ASSERT_NE(Build(), nullptr);
    // The 4 bytes cut come off the end of Barn's definition, so House alone is kept. The count
    // only limits: 0 and -3 give nothing although two definitions follow, and 99 gives the two
    // that are there.
    const struct {
        int cut;
        int count;
        int items;
    } cases[] = {{4, 2, 1}, {0, 0, 0}, {0, -3, 0}, {0, 99, 2}};
    for (const auto& c : cases) {
        CQMMSG reply(0, securitytest::kMsgTabQuery + 1);
        for (int v : {kBarn, 0, 0, c.count}) reply.PutInt(v);
        securitytest::PutDefinition(reply, 0, securitytest::kModes, securitytest::kZones, kPartition, "House");
        securitytest::PutDefinition(reply, 0, securitytest::kModes, {{20, "Barn Door"}}, kBarn, "Barn");
        // Shortened only once everything is written, and then rewound so that ReadPartitions
        // begins at the first int.
        reply.SetDataSize(reply.DataSize() - c.cut);
        reply.ResetRead();
        CSecurityTile local(nullptr);
        local.ReadPartitions(reply);
        EXPECT_EQ(local.GetItemCount(), c.items) << c.cut << " " << c.count;
        EXPECT_EQ(local.GetPartitionCount(), c.items);
    }
}

TEST_F(SecurityPageTest, TheTileLinesFollowTheStatusWord) {
    ServePartitions();
    ASSERT_NE(Build(), nullptr);
    // Fire, 0x20, goes before the armed bit 0x1 and leaves the second line empty even with a mode
    // set. While armed the second line is the mode named by the upper 16 bits; otherwise it tells
    // readiness, from 0x4 or 0x8.
    const struct {
        int status;
        const char* first;
        const char* second;
    } cases[] = {
        {0x21 | (1 << 16), "Fire Alarm", ""},
        {0x1 | (1 << 16), "Armed", "Away"},
        {0x1 | (3 << 16), "Armed", "Instant"},  // a mode without a button still names the state
        {0x1 | (9 << 16), "Armed", "Unknown"},
        {0x8, "Disarmed", "Ready"},
        {0x4, "Disarmed", "Ready"},
        {0, "Disarmed", "Not Ready"},
    };
    for (const auto& c : cases) {
        Deliver(0, PartitionStatus{{}, {}, c.status});
        EXPECT_EQ(CSecurityTile::FirstLine(*Partition(0)), CQMString(c.first)) << c.status;
        EXPECT_EQ(CSecurityTile::SecondLine(*Partition(0)), CQMString(c.second)) << c.status;
    }
}

// The tile drawn on the face colour: the text's columns in the upper and lower half of its body.
class SecurityTileDrawing : public SecurityPageTest {
protected:
    static constexpr COLORREF kFace = RGB(0, 0, 0);
    static constexpr COLORREF kText = RGB(255, 255, 255);

    void SetUp() override {
        SecurityPageTest::SetUp();
        UseSolidFont();
        // The lines are drawn in this colour, and TextWidths finds them by looking for exactly it.
        theme.SetColour(3, kText);
        ServePartitions();
        ASSERT_NE(Build(), nullptr);
    }
    // Set by TextWidths as a side result, so it is to be read only after a call.
    int room = 0;
    // How wide the text is in the upper and the lower half of the body; room: the halves' width.
    std::pair<int, int> TextWidths(int index) {
        CTabItem* item = tile->GetItem(index);
        const CQMRect size = tile->GetItemSize(item);
        CDIBDC image(size.width, size.height);
        image.FillRect(kFace, 0, 0, size.width, size.height);
        tile->DrawItem(nullptr, &image, item, 0);
        // Repeats the geometry the tile is drawn with: the label, inset by 4, then its body. A
        // change there must be made here too.
        CQMRect label = tile->GetItemLabelRect(nullptr, item, 0);
        label.Inset(4, 4);
        CQMRect body = CMainTab::GetItemBodyRect(label);
        // BreakOffTop leaves the rest in body, so body is the lower half from here on; an odd
        // height gives it the extra row.
        const CQMRect upper = body.BreakOffTop(body.height / 2, 0);
        // The span from the first to the last column holding a text pixel, gaps included: columns
        // 10 to 59 give 50, and no text gives 0.
        auto width = [&](const CQMRect& r) {
            int first = -1;
            int last = -1;
            for (int x = r.x; x < r.x + r.width; ++x)
                for (int y = r.y; y < r.y + r.height; ++y)
                    if (*image.GetPixelAddress(x, y) == ToRGB565(kText)) {
                        if (first < 0) first = x;
                        last = x;
                    }
            return first < 0 ? 0 : last - first + 1;
        };
        room = upper.width;
        return {width(upper), width(body)};
    }
};

TEST_F(SecurityTileDrawing, TheLinesShowOnThePixelsOfTheirHalves) {
    // The counts are the lengths of the lines, spaces included: Fire Alarm is 10, Armed 5 and Away
    // 4, Disarmed 8 and Ready 5, Not Ready 9.
    const struct {
        int status;
        int firstChars;
        int secondChars;
    } cases[] = {{0x21, 10, 0}, {0x1 | (1 << 16), 5, 4}, {0x8, 8, 5}, {0, 8, 9}};
    for (const auto& c : cases) {
        Deliver(0, PartitionStatus{{}, {}, c.status});
        const auto widths = TextWidths(0);
        // Characters are 10 wide; a line wider than the tile is cut at its edge.
        EXPECT_EQ(widths, std::make_pair(std::min(c.firstChars * 10, room), std::min(c.secondChars * 10, room)))
            << c.status;
    }
}

TEST_F(SecurityTileDrawing, TheTileIsDrawnOnTheTabsTileFace) {
    theme.SetColour(18, RGB(0, 0, 160));
    theme.SetColour(19, RGB(0, 0, 200));
    CTabItem* item = tile->GetItem(0);
    const CQMRect size = tile->GetItemSize(item);
    CQMRect frame = tile->GetItemLabelRect(nullptr, item, 0);
    frame.Inset(4, 4);
    // This image gets the background alone and serves as the reference; the other gets the
    // complete item on the same fill.
    CDIBDC face(size.width, size.height);
    face.FillRect(kFace, 0, 0, size.width, size.height);
    tile->DrawTileBackground(&face, frame, 0);
    CDIBDC image(size.width, size.height);
    image.FillRect(kFace, 0, 0, size.width, size.height);
    tile->DrawItem(nullptr, &image, item, 0);
    // Right of the icon, above the lines.
    const int x = frame.x + frame.width * 3 / 4;
    const int y = frame.y + CMainTab::GetIconRect(frame).height / 2;
    // Without this the comparison would also hold if neither call drew anything there.
    ASSERT_NE(*face.GetPixelAddress(x, y), ToRGB565(kFace));
    EXPECT_EQ(*image.GetPixelAddress(x, y), *face.GetPixelAddress(x, y));
}

TEST_F(SecurityTileDrawing, ANoticeRepaintsOnlyItsPartitionsTile) {
    // Marked valid by hand, so that an item found invalid afterwards was made so by the notice.
    // The Broadcast has the arguments a status reply gives, the partition's id and -1.
    for (int i = 0; i < 2; ++i) tile->GetItem(i)->SetImageValid(1);
    Partition(1)->Broadcast(kBarn, -1);
    EXPECT_EQ(tile->GetItem(0)->IsImageValid(), 1);
    EXPECT_EQ(tile->GetItem(1)->IsImageValid(), 0);
}

TEST_F(SecurityTileDrawing, TheTileFetchesItsIconAndDrawsIt) {
    // Registered before the draw, because drawing is what asks for the icon. The reply is a 32 by
    // 32 image of opaque blue, so one pixel in the middle of the icon's place tells whether it was
    // drawn.
    controller.OnRequest(CIcon::kMsgIconRequest, [](const qmtest::WireRecord& request) {
        const auto png = icontest::PlainPng(32, 32, 0, 0, 255, 255);
        return std::vector<qmtest::WireRecord>{icontest::IconReply(request.senderId, CIcon::kFormatPng, png)};
    });
    CIconCache icons;
    g_pIconCache = &icons;
    CTabItem* item = tile->GetItem(0);
    const CQMRect size = tile->GetItemSize(item);
    CDIBDC image(size.width, size.height);
    image.FillRect(kFace, 0, 0, size.width, size.height);
    tile->DrawItem(nullptr, &image, item, 0);
    // Cleared before icons, a local, goes out of scope; otherwise the global would point at a
    // destroyed cache.
    g_pIconCache = nullptr;
    CQMRect label = tile->GetItemLabelRect(nullptr, item, 0);
    label.Inset(4, 4);
    const CQMRect place = CMainTab::GetIconRect(label);
    EXPECT_EQ(*image.GetPixelAddress(place.x + place.width / 2, place.y + place.height / 2), ToRGB565(RGB(0, 0, 255)));
}

}  // namespace
