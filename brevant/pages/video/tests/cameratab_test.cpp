// The camera tab from the controller's camera list: its tiles, their placeholders and the live
// thumbnails of their pages' JPEG streams, decoded on the task queue and drawn framed.
#include "brevant/pages/video/cameratab.h"

#include <gtest/gtest.h>

#include "brevant/frame/tabitem.h"
#include "brevant/pages/video/camerapage.h"
#include "brevant/pages/video/camerasnapshot.h"
#include "brevant/pages/video/tests/camerafixture.h"
#include "brevant/ui/theme.h"

namespace {

using cameratest::Camera;
using cameratest::Flat;
using cameratest::Halves;
using qmtest::WireRecord;

class CameraTabTest : public cameratest::CameraTest {};

// Tile sizes follow from a window 800 wide, of which 90 % is shared out: 720 / 3 gives tiles 240
// wide and 720 / 4 gives 180. The picture part is 75 % of that, so 180 or 135 high, and the
// label's height comes on top.
TEST_F(CameraTabTest, TilesPerRowAreTheCameraCountClampedTo3To4) {
    const struct {
        int count, perRow;
    } cases[] = {{1, 3}, {2, 3}, {3, 3}, {4, 4}, {6, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<Camera> cameras;
        // Ids run on from 20, so the last item's key is 20 + count - 1. With one camera the
        // current key 21 belongs to no tile and is still kept as given.
        for (int i = 0; i < c.count; ++i) cameras.push_back({20 + i, "Cam", 0, 0});
        std::unique_ptr<CCameraTab> tab = MakeTab(cameras, 0x2, 21);
        EXPECT_EQ(tab->GetItemCount(), c.count);
        EXPECT_EQ(tab->GetTilesPerRow(), c.perRow);
        const int tw = 800 * 90 / 100 / c.perRow;
        EXPECT_EQ(tab->GetTileWidth(), tw);
        EXPECT_EQ(tab->GetTileHeight(), tab->GetLabelHeight() + tw * 75 / 100);
        EXPECT_EQ(tab->GetFlags(), 0x2u);
        EXPECT_EQ(tab->GetCurrentKey(), 21);
        EXPECT_EQ(tab->GetItem(c.count - 1)->GetKey(), 20 + c.count - 1);
    }
    // With cut set, even the one camera listed gives no tile.
    EXPECT_EQ(MakeTab({{1, "Cut", 0, 0}}, 0, 0, /*cut=*/true)->GetItemCount(), 0);
}

TEST_F(CameraTabTest, ATileShowsThePlaceholderThenTheNewestThumbnailScaledAndFramed) {
    std::unique_ptr<CCameraTab> tab = MakeTab({{7, "Door", 0, 0}, {8, "Yard", 0, 0}, {9, "Plan", 0x10, 0}});
    ClearSent();
    // Three calls for three tiles, since one call prepares one page; with fewer, the last tile
    // would have no page to ask for below.
    for (int i = 0; i < 3; ++i) tab->PreparePages(nullptr, 0, 2, 0, 0, 0, 0);  // a page a call
    CCameraPage* page = CCameraTab::GetCameraPage(tab->GetItem(0));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetThumbnailStream(), nullptr);
    EXPECT_EQ(CCameraTab::GetCameraPage(tab->GetItem(2))->GetThumbnailStream(), nullptr);  // a layout page
    const std::int16_t sink = page->GetThumbnailStream()->ID();
    const std::vector<qmtest::WireRecord> starts = RecordsSent(CCameraSnapshot::kMsgStart);
    // Two starts for three cameras: the one with flag 0x10 has no stream and so sends none.
    ASSERT_EQ(starts.size(), 2u);
    // An item wider than 200 pixels asks for 320 x 240, a narrower one for 160 x 120, and the
    // request's last int repeats that choice.
    const int big = tab->GetItem(0)->GetWidth() > 200;
    EXPECT_EQ(qmtest::Int32s(starts[0]), (std::vector<std::int32_t>{7, sink, big ? 320 : 160, big ? 240 : 120, 7, big}));

    CTabItem* item = tab->GetItem(0);
    // The picture takes the item's full width at 4:3 and ends 4 pixels above the tile's bottom:
    // 240 wide gives 180 high.
    const CQMRect picture = tab->GetPictureRect({0, 0, item->GetWidth(), tab->GetTileHeight()});
    EXPECT_EQ(picture.width, item->GetWidth());
    EXPECT_EQ(picture.height, item->GetWidth() * 3 / 4);
    EXPECT_EQ(picture.y + picture.height, tab->GetTileHeight() - 4);
    std::unique_ptr<CDIBDC> tile = DrawTile(*tab, 0);
    EXPECT_EQ(*tile->GetPixelAddress(picture.x + picture.width / 2, picture.y + 4), 0);  // the placeholder's fill
    EXPECT_NE(*tile->GetPixelAddress(picture.x + picture.width / 2, picture.y + picture.height / 2), 0);  // its text

    // Two frames before the task runs: two acknowledgements, one decode, of the newest.
    ClearSent();
    Deliver(std::vector<WireRecord>{{sink, CCameraSnapshot::kMsgFrame, Flat(160, 120, {255, 0, 0})},
                                    {sink, CCameraSnapshot::kMsgFrameTurned, Halves(160, 120)}});
    EXPECT_EQ(RecordsSent(CCameraSnapshot::kMsgAck).size(), 2u);
    // One task is run by hand and the queue must then be empty, which shows that the second frame
    // queued no task of its own.
    ASSERT_TRUE(wnd->RunQueuedTask());
    EXPECT_FALSE(wnd->HasQueuedTasks());
    tile = DrawTile(*tab, 0);
    // Turned: the blue bottom half is on top now; framed in theme colour 4.
    const std::uint16_t top = *tile->GetPixelAddress(picture.x + picture.width / 2, picture.y + 5);
    const std::uint16_t bottom = *tile->GetPixelAddress(picture.x + picture.width / 2, picture.y + picture.height - 5);
    // Pixels are 5-6-5: blue in the low five bits, red in the top five. 25 of 31 leaves room for
    // JPEG loss and scaling.
    EXPECT_GT(top & 31, 25);
    EXPECT_GT(bottom >> 11, 25);
    // The picture's first row holds the frame's colour, so it must differ from the blue a few rows
    // below.
    EXPECT_NE(*tile->GetPixelAddress(picture.x + picture.width / 2, picture.y), top);

    // A frame whose header cannot be read is dropped: the next is decoded again.
    Deliver(WireRecord{sink, CCameraSnapshot::kMsgFrame, {1, 2, 3, 4}});
    RunTasks();
    Deliver(WireRecord{sink, CCameraSnapshot::kMsgFrame, Flat(160, 120, {0, 255, 0})});
    // A failed frame must not leave the stream believing that a decode is still pending, or no
    // later frame would be queued.
    ASSERT_TRUE(wnd->HasQueuedTasks());
    RunTasks();
    tile = DrawTile(*tab, 0);
    EXPECT_GT(*tile->GetPixelAddress(picture.x + picture.width / 2, picture.y + 5) >> 5 & 63, 55);
}

TEST_F(CameraTabTest, ThumbnailStreamsStopWithTheViewAndSayStopWhenTheyGo) {
    std::unique_ptr<CCameraTab> tab = MakeTab({{7, "Door", 0, 0}});
    tab->PreparePages(nullptr, 0, 0, 0, 0, 0, 0);
    ClearSent();
    tab->OnViewDeactivated();
    tab->OnViewDeactivated();
    // Only the first deactivation sends 6022; the second finds the stream stopped already.
    EXPECT_EQ(IdsSent(), (std::vector<std::int16_t>{6022}));
    tab->OnViewRefreshed();
    // The list goes on from the one above, as nothing was cleared between: the refresh adds just
    // 6018.
    EXPECT_EQ(IdsSent(), (std::vector<std::int16_t>{6022, 6018}));
    ClearSent();
    tab->OnViewDeactivated();
    tab->ReleasePages(nullptr);  // stopped already, and still told
    EXPECT_EQ(IdsSent(), (std::vector<std::int16_t>{6022, 6022}));
}

}  // namespace
