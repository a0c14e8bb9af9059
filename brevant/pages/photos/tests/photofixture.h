#pragma once
// The photo pages' test kit: the real main window of 800 x 480 with a plain page, logged in to
// the fake controller, which serves a picture library whose every picture is one flat JPEG.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "brevant/frame/tests/mainwndfixture.h"
#include "brevant/graphics/tests/jpegmaker.h"
#include "brevant/pages/photos/imageobserver.h"
#include "brevant/pages/photos/photoalbum.h"
#include "brevant/pages/photos/photoitem.h"
#include "common/qmmsg.h"
#include "tests/support/photolibrary.h"

namespace phototest {

inline constexpr Rgb8 kPictureColour{240, 200, 40};

// Counts the notices of the item it watches.
class Observer : public CImageObserver {
public:
    void OnImageReady(int) override { ++ready; }
    int ready = 0;
};

// The page the lists go on.
using Owner = mainwndtest::CommandPage;

class PhotoTest : public mainwndtest::MainWndTest {
protected:
    void SetUp() override {
        MainWndTest::SetUp();
        LogIn();
        wnd = MakeMainWnd(800, 480);
        page = new Owner(wnd, {0, 0, 800, 480}, CQMWindow::kKindPlain);
        wnd->SetPage(page);
    }
    void TearDown() override {
        // Views go before the albums they show.
        if (g_pMainWnd) delete g_pMainWnd;
        albums.clear();
        MainWndTest::TearDown();
    }

    // Logged in with the link's notice delivered: it clears the requests in flight.
    void LogIn() {
        LogInToController();
        server.Pump(0);
    }
    // A root album read from the tree record of the album.
    CPhotoAlbum* MakeRoot(const photolibrary::Album& album) {
        CQMMSG record(0, 11016);
        photolibrary::PutTree(record, album, false);
        record.ResetRead();
        albums.push_back(std::make_unique<CPhotoAlbum>(nullptr));
        EXPECT_TRUE(albums.back()->ReadTree(&record, 0));
        return albums.back().get();
    }
    // The library on the fake controller; every picture the same JPEG of the size.
    void Serve(const photolibrary::Album& album, int width = 160, int height = 120) {
        library = std::make_unique<photolibrary::Server>(
            controller, album, MakeJpeg(width, height, [](int, int) { return kPictureColour; }));
    }
    int Requests() const { return static_cast<int>(library->Requests().size()); }
    bool WaitForRequests(int n) {
        return PumpUntil([&] { return Requests() >= n; });
    }
    void RunTasks() {
        while (wnd->HasQueuedTasks()) ASSERT_TRUE(wnd->RunQueuedTask());
    }
    // The answer sent to the item's sink, its bytes as given.
    void Answer(const CPhotoItem* item, std::vector<std::uint8_t> data) {
        controller.SendNow(qmtest::Frame({qmtest::WireRecord{item->ID(), CPhotoItem::kMsgImage, std::move(data)}}));
    }

    mainwndtest::TestMainWnd* wnd = nullptr;
    Owner* page = nullptr;
    std::unique_ptr<photolibrary::Server> library;
    std::vector<std::unique_ptr<CPhotoAlbum>> albums;
};

}  // namespace phototest
