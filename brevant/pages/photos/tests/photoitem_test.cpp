// A picture asked of the controller, answered, decoded on the main window's task queue and
// freed; requests counted for the whole tree, lost ones asked again.
#include "brevant/pages/photos/photoitem.h"

#include "brevant/graphics/decodeprogress.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/pages/photos/tests/photofixture.h"

namespace {

using photolibrary::Pictures;
using phototest::Observer;

class PhotoItemTest : public phototest::PhotoTest {
protected:
    void SetUp() override {
        PhotoTest::SetUp();
        Serve(Pictures(7, "", 3));
        library->Hold(true);
        root = MakeRoot(Pictures(7, "", 3));
        item = root->GetItem(1);
    }
    // The item's answer released and its decode queued.
    void Arrive() {
        ASSERT_EQ(library->Release(), 1);
        ASSERT_TRUE(PumpUntil([&] { return item->IsTaskQueued() || item->GetRequestState() == 0; }));
    }

    CPhotoAlbum* root = nullptr;
    CPhotoItem* item = nullptr;
    Observer first, second;
};

TEST_F(PhotoItemTest, RequestsGoFromTheItemsSinkOnceAndLevelOneAsksTheScreenSize) {
    EXPECT_EQ(item->RequestImage(0, &first), 1);
    ASSERT_TRUE(WaitForRequests(1));
    photolibrary::Request request = library->Requests()[0];
    EXPECT_EQ(request.sender, item->ID());
    EXPECT_EQ(request.values, (std::vector<std::int32_t>{item->ID(), 160, 120, 7, 1, 0}));
    EXPECT_EQ(root->GetPendingCount(), 1);

    EXPECT_EQ(item->RequestImage(0, &second), 0);  // in flight: not again, and no new observer
    EXPECT_EQ(item->GetImage(1), nullptr);         // makes the full picture's item, asks nothing
    ASSERT_NE(item->GetChildItem(), nullptr);
    EXPECT_EQ(item->GetChildItem()->GetLevel(), 1);
    EXPECT_EQ(item->RequestImage(1, &first), 1);
    ASSERT_TRUE(WaitForRequests(2));
    request = library->Requests()[1];
    EXPECT_EQ(request.values, (std::vector<std::int32_t>{item->GetChildItem()->ID(), 800, 480, 7, 1, 0}));
    EXPECT_EQ(root->GetPendingCount(), 2);

    ASSERT_EQ(library->Release(), 2);
    ASSERT_TRUE(PumpUntil([&] { return root->GetPendingCount() == 0; }));
    RunTasks();
    EXPECT_EQ(first.ready, 2);
    EXPECT_EQ(second.ready, 0);
}

TEST_F(PhotoItemTest, AnAnswerIsDecodedOnTheTaskQueueAndMeasured) {
    item->RequestImage(0, &first);
    ASSERT_TRUE(WaitForRequests(1));
    Arrive();
    EXPECT_TRUE(item->IsTaskQueued());
    EXPECT_EQ(item->GetRequestState(), 0);
    EXPECT_EQ(item->GetImage(0), nullptr);  // the bytes wait for the main loop
    EXPECT_EQ(first.ready, 0);
    RunTasks();
    CDIBDC* image = item->GetImage(0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->m_width, 160);
    EXPECT_EQ(image->m_height, 120);
    EXPECT_NEAR(*image->GetPixelAddress(80, 60) >> 11, 240 >> 3, 1);
    EXPECT_EQ(first.ready, 1);
    EXPECT_EQ(item->GetMemoryUsage(), image->GetRowPixels() * 120 * 2);
    EXPECT_EQ(root->GetMemoryUsage(), item->GetMemoryUsage());
    EXPECT_EQ(item->RequestImage(0, &second), 0);  // loaded: nothing to ask

    EXPECT_EQ(item->FreeImages(), 1);
    EXPECT_EQ(item->GetImage(0), nullptr);
    EXPECT_EQ(item->FreeImages(), 0);
}

TEST_F(PhotoItemTest, AnAnswerNobodyWaitsForIsDropped) {
    item->RequestImage(0, &first);
    ASSERT_TRUE(WaitForRequests(1));
    item->RemoveSink(&first);
    Arrive();
    EXPECT_FALSE(item->IsTaskQueued());
    EXPECT_FALSE(item->HasPendingData());
    EXPECT_EQ(root->GetPendingCount(), 0);
    EXPECT_FALSE(wnd->HasQueuedTasks());
}

// A broken answer or picture ends the request with the item empty and its observers told, so
// that it can be asked again.
TEST_F(PhotoItemTest, BrokenAnswersLeaveTheItemEmptyAndAskable) {
    const std::vector<std::vector<std::uint8_t>> answers = {
        {1, 0, 0, 0},                                // one int
        {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xD8, 0xFF},  // a JPEG cut inside its header
        {0, 0, 0, 0, 0, 0, 0, 0},                    // no picture at all
    };
    for (std::size_t i = 0; i < answers.size(); ++i) {
        Observer watcher;
        ASSERT_EQ(item->RequestImage(0, &watcher), 1) << i;
        ASSERT_TRUE(WaitForRequests(static_cast<int>(i) + 1));
        library->DropHeld();
        Answer(item, answers[i]);
        ASSERT_TRUE(PumpUntil([&] { return item->GetRequestState() == 0; })) << i;
        RunTasks();
        EXPECT_EQ(watcher.ready, 1) << i;
        EXPECT_EQ(item->GetImage(0), nullptr) << i;
        EXPECT_EQ(root->GetPendingCount(), 0) << i;
        item->RemoveSink(&watcher);
    }
}

TEST_F(PhotoItemTest, FreeingCancelsAQueuedOrRunningDecode) {
    item->RequestImage(0, &first);
    ASSERT_TRUE(WaitForRequests(1));
    EXPECT_EQ(item->FreeImages(), 0);  // a request in flight holds nothing, but is given up
    EXPECT_EQ(root->GetPendingCount(), 0);
    EXPECT_EQ(item->GetRequestState(), 0);

    library->DropHeld();
    item->RequestImage(0, &first);
    ASSERT_TRUE(WaitForRequests(2));
    Arrive();
    EXPECT_EQ(item->FreeImages(), 1);
    EXPECT_FALSE(wnd->HasQueuedTasks());

    // Freed in the middle of its decode, from the main window's idle pass between rows.
    library->DropHeld();
    item->RequestImage(0, &first);
    ASSERT_TRUE(WaitForRequests(3));
    Arrive();
    int freedWhileBusy = 0;
    page->onIdle = [&] {
        if (IsJpegDecodeBusy() && !freedWhileBusy) freedWhileBusy = item->FreeImages();
    };
    RunTasks();
    page->onIdle = nullptr;
    EXPECT_EQ(freedWhileBusy, 1);
    EXPECT_EQ(item->GetImage(0), nullptr);
    EXPECT_EQ(first.ready, 0);
}

TEST_F(PhotoItemTest, DeletingTheTreeDuringADecodeStopsIt) {
    item->RequestImage(0, &first);
    ASSERT_TRUE(WaitForRequests(1));
    Arrive();
    page->onIdle = [&] {
        if (IsJpegDecodeBusy() && !albums.empty()) albums.clear();
    };
    RunTasks();
    page->onIdle = nullptr;
    EXPECT_TRUE(albums.empty());
    EXPECT_EQ(first.ready, 0);
}

TEST_F(PhotoItemTest, RequestsLostWithTheLinkOrUnansweredAreAskedAgain) {
    item->RequestImage(0, &first);
    ASSERT_TRUE(WaitForRequests(1));
    clock.Advance(CPhotoAlbum::kRequestLostMs - 1);
    root->ExpireRequests();
    EXPECT_EQ(item->RequestImage(0, &first), 0);
    clock.Advance(1);
    root->ExpireRequests();
    EXPECT_EQ(root->GetPendingCount(), 0);
    EXPECT_EQ(item->RequestImage(0, &first), 1);
    ASSERT_TRUE(WaitForRequests(2));

    // The link comes back by itself; the main window's connecting screen needs time to pass.
    servertest::ClockTicker ticker(clock, 10);
    controller.DropNow();
    ASSERT_TRUE(PumpUntil([&] { return server.IsConnected() && root->GetPendingCount() == 0; }));
    EXPECT_EQ(item->GetRequestState(), 0);
    EXPECT_EQ(item->RequestImage(0, &first), 1);
    ASSERT_TRUE(WaitForRequests(3));
    EXPECT_EQ(root->GetPendingCount(), 1);
}

}  // namespace
