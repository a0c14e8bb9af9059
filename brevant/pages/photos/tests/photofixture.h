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
#include "brevant/ui/tests/iconfixture.h"
#include "common/qmmsg.h"
#include "tests/support/photolibrary.h"
#include "tests/support/waituntil.h"

namespace phototest {

inline constexpr Rgb8 kPictureColour{240, 200, 40};

// Whether an icon request names the word, in 8-bit or UTF-16 text.
inline bool Names(const qmtest::WireRecord& request, const std::string& word) {
    const std::string bytes(request.data.begin(), request.data.end());
    std::string wide;
    for (char c : word) wide += std::string{c, '\0'};
    return bytes.find(word) != std::string::npos || bytes.find(wide) != std::string::npos;
}

// The size of the 96-point icon the controller gives for a request: the arrows of the viewer
// are wide and tall, the close mark square.
inline std::pair<int, int> IconSize(const qmtest::WireRecord& request) {
    if (Names(request, "LEFT")) return {96, 48};
    if (Names(request, "RIGHT")) return {60, 96};
    return {96, 96};
}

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
        g_pIconCache = &icons;
        controller.OnRequest(CIcon::kMsgIconRequest, [](const qmtest::WireRecord& request) {
            const auto [w, h] = IconSize(request);
            return std::vector<qmtest::WireRecord>{
                icontest::IconReply(request.senderId, CIcon::kFormatPng, icontest::PlainPng(w, h, 255, 255, 255, 255))};
        });
        wnd = MakeMainWnd(800, 480);
        page = new Owner(wnd, {0, 0, 800, 480}, CQMWindow::kKindPlain);
        wnd->SetPage(page);
    }
    void TearDown() override {
        // Views go before the albums they show.
        if (g_pMainWnd) delete g_pMainWnd;
        albums.clear();
        g_pIconCache = nullptr;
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
    // One pass of the main loop without its message wait.
    void Pass() {
        wnd->OnIdle(0);
        server.Pump(0);
        RunTasks();
    }
    // Passes until every picture asked for is answered and decoded (the controller answers in real
    // time, so the wait is bounded in time, not in passes).
    void SettleRequests(CPhotoAlbum* root) {
        int passes = 0;
        if (qmtest::WaitUntil([&] {
                Pass();
                return ++passes > 3 && root->GetPendingCount() == 0 && !wnd->HasQueuedTasks();
            }))
            return;
        ADD_FAILURE() << "the pictures did not settle: " << root->GetPendingCount() << " pending, " << Requests()
                      << " asked";
    }
    // The answer sent to the item's sink, its bytes as given.
    void Answer(const CPhotoItem* item, std::vector<std::uint8_t> data) {
        controller.SendNow(qmtest::Frame({qmtest::WireRecord{item->ID(), CPhotoItem::kMsgImage, std::move(data)}}));
    }

    CIconCache icons;
    mainwndtest::TestMainWnd* wnd = nullptr;
    Owner* page = nullptr;
    std::unique_ptr<photolibrary::Server> library;
    std::vector<std::unique_ptr<CPhotoAlbum>> albums;
};

}  // namespace phototest
