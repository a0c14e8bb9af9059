#pragma once
// The picture viewer's test kit: an album of pictures each of its own colour, shown in a
// thumbnail list on the plain page, the full pictures 400 x 300 and the thumbnails 160 x 120,
// and a viewer opened over the list whose transitions step the fake clock a millisecond a frame.
#include <functional>
#include <memory>

#include "brevant/frame/topbar.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/pages/photos/photolist.h"
#include "brevant/pages/photos/pictureslot.h"
#include "brevant/pages/photos/pictureviewer.h"
#include "brevant/pages/photos/tests/photofixture.h"
#include "brevant/ui/tests/animationfixture.h"

namespace viewertest {

inline constexpr int kFullWidth = 400;
inline constexpr int kFullHeight = 300;
// Eighteen colours far apart, none the page's grey.
inline Rgb8 ColourOf(int index) {
    const int levels[] = {40, 135, 230};
    index = index % 17 + 1;
    return {levels[index / 6 % 3], levels[index / 2 % 3], index % 2 ? 230 : 40};
}

// Whether a screen pixel shows the colour, within what the JPEG and RGB565 lose.
inline bool Shows(std::uint16_t pixel, Rgb8 c) {
    const int r = pixel >> 11, g = (pixel >> 5) & 63, b = pixel & 31;
    return std::abs(r - (c.r >> 3)) <= 2 && std::abs(g - (c.g >> 2)) <= 4 && std::abs(b - (c.b >> 3)) <= 2;
}

class ViewerTest : public phototest::PhotoTest {
protected:
    const CQMRect kListRect{0, 60, 800, 420};

    void TearDown() override {
        Close();
        list = nullptr;
        PhotoTest::TearDown();
    }

    // An album of count pictures in the list, its thumbnails loaded and on the screen.
    void ShowAlbum(int count) {
        library = std::make_unique<photolibrary::Server>(controller, photolibrary::Pictures(5, "", count),
                                                         [](const photolibrary::Request& r) {
                                                             const int index = r.values[4];
                                                             const bool full = r.values[1] > 160;
                                                             return MakeJpeg(full ? kFullWidth : 160, full ? kFullHeight : 120,
                                                                             [index](int, int) { return ColourOf(index); });
                                                         });
        album = MakeRoot(photolibrary::Pictures(5, "", count));
        list = new CPhotoList(page, kListRect, 1004, 160, 120);
        page->AddChild(list);
        list->SetSource(album, 1);
        SettleRequests(album);
        clock.Advance(600);  // the thumbnails fade in
        for (int i = 0; i < 3; ++i) Pass();
        Repaint();
    }
    void Repaint() {
        CQMDC dc(wnd);
        wnd->Paint(&dc, 1);
    }
    // The full picture loaded, as the photos page waits for it before it opens the viewer.
    void LoadFull(int index) {
        phototest::Observer observer;
        CPhotoItem* item = album->GetItem(index);
        if (item->GetImage(CPhotoItem::kLevelFull)) return;
        ASSERT_EQ(item->RequestImage(CPhotoItem::kLevelFull, &observer), 1);
        ASSERT_TRUE(PumpUntil([&] { return wnd->HasQueuedTasks() || observer.ready > 0; }));
        RunTasks();
        item->RemoveSink(&observer);
        ASSERT_NE(item->GetImage(CPhotoItem::kLevelFull), nullptr);
    }
    // The viewer over the tapped thumbnail, as the photos page opens it; frames noted by onPass.
    void Open(int index, bool play = true) {
        list->SelectIndex(index, 0);
        LoadFull(index);
        viewer = new CPictureViewer(wnd, {0, 0, 800, 480}, album, list, index);
        viewer->SetTransitionHook(&hook);
        wnd->OpenPopupWindow(viewer);
        if (play) viewer->PlayTransition(1);
    }
    void Close() {
        if (!viewer) return;
        if (wnd->GetPopupContent() == viewer) wnd->ClosePopup(0);
        delete viewer;
        viewer = nullptr;
    }
    // Idle passes of the viewer every ms until its motion has ended.
    void RunMotion(std::uint32_t ms = 10) {
        for (int i = 0; i < 500 && viewer->GetMotion(); ++i) {
            clock.Advance(ms);
            viewer->OnIdle(0);
        }
        ASSERT_EQ(viewer->GetMotion(), nullptr);
    }
    // The neighbours' full pictures asked for and decoded.
    void LoadSlots() {
        viewer->OnIdle(0);
        SettleRequests(album);
    }
    std::uint16_t At(int x, int y) { return ScreenAt(x, y); }
    int FullPictures() const {
        int n = 0;
        for (int i = 0; i < album->GetItemCount(); ++i) n += album->GetItem(i)->GetImage(CPhotoItem::kLevelFull) != nullptr;
        return n;
    }
    void Pen(std::uint32_t message, int x, int y) { wnd->OnPenInput(message, x, y, message == platform::kWmPenUp ? 0 : 1); }

    CPhotoAlbum* album = nullptr;
    CPhotoList* list = nullptr;
    CPictureViewer* viewer = nullptr;
    // The transitions' frames, a millisecond each, with the display's frame signal given.
    animationtest::ClockHook hook{clock};
};

}  // namespace viewertest
