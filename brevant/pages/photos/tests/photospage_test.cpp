// The photos page on the fake controller's picture library: the album column only for a library
// of several albums, the wait for a tapped picture with its spinner, the viewer, and the pictures
// freed when the page goes out of sight.
#include "brevant/pages/photos/photospage.h"

#include "brevant/pages/photos/albumlistwnd.h"
#include "brevant/pages/photos/photolist.h"
#include "brevant/pages/photos/photostab.h"
#include "brevant/pages/photos/pictureviewer.h"
#include "brevant/pages/photos/tests/photofixture.h"
#include "brevant/ui/busyspinner.h"

namespace {

using photolibrary::Album;
using photolibrary::Pictures;

// Three albums of 4, 5 and 6 pictures under a root without pictures of its own.
Album ThreeAlbums() {
    Album root = Pictures(1, "", 0);
    for (int i = 0; i < 3; ++i) root.albums.push_back(Pictures(2 + i, "Album " + std::to_string(i), 4 + i));
    return root;
}

class PhotosPageTest : public phototest::PhotoTest {
protected:
    void TearDown() override {
        // The viewer zooms shut as it goes.
        if (photos && photos->GetViewer()) Animated([&] { wnd->ClosePopup(0); });
        photos = nullptr;
        PhotoTest::TearDown();
    }
    CPhotosPage* Show(const Album& tree) {
        Serve(tree);
        source = MakeRoot(tree);
        photos = new CPhotosPage(page, {0, 60, 800, 420}, source, nullptr);
        page->AddChild(photos);
        photos->SetActive(1);  // as the main window makes the page it shows
        return photos;
    }
    void ChooseAlbum(int row) {
        photos->GetAlbumList()->SelectIndex(row, 0);
        photos->SendCommand(CPhotosPage::kAlbumCommand);
    }
    // A tap on the thumbnail at the index of the album shown.
    void TapPicture(int index) {
        photos->GetPhotoList()->SelectIndex(index, 0);
        photos->SendCommand(CPhotosPage::kPictureCommand);
    }
    CPhotoAlbum* Shown() const { return photos->GetPhotoList()->GetAlbum(); }

    CPhotoAlbum* source = nullptr;
    CPhotosPage* photos = nullptr;
};

TEST_F(PhotosPageTest, ALibraryOfOneAlbumShowsItsThumbnailsOverTheWholePage) {
    Show(Pictures(1, "", 6));
    EXPECT_EQ(photos->GetAlbumList(), nullptr);
    EXPECT_EQ(photos->GetPhotoList()->GetScreenRect(), CQMRect(0, 60, 800, 420));
    EXPECT_EQ(Shown(), source);
}

// While no album is chosen (at first, and after a touch on the chosen one steps back) the first
// album's pictures show, also in a new tree: the page never says "No Photos" beside albums.
TEST_F(PhotosPageTest, SeveralAlbumsGetTheColumnAndTheFirstAlbumShowsWhileNoneIsChosen) {
    Show(ThreeAlbums());
    ASSERT_NE(photos->GetAlbumList(), nullptr);
    EXPECT_EQ(photos->GetAlbumList()->GetScreenRect(), CQMRect(0, 60, 200, 420));
    EXPECT_EQ(photos->GetPhotoList()->GetScreenRect(), CQMRect(200, 60, 600, 420));
    EXPECT_EQ(photos->GetAlbumList()->GetSelectedIndex(), -1);
    EXPECT_EQ(Shown(), source->GetAlbum(0));
    EXPECT_EQ(photos->GetPhotoList()->GetCount(), 2);  // four thumbnails, three a row
    SettleRequests(source);
    EXPECT_GT(source->GetAlbum(0)->GetMemoryUsage(), 0) << "the first album's thumbnails";
    ChooseAlbum(2);
    EXPECT_EQ(Shown(), source->GetAlbum(2));
    EXPECT_EQ(photos->GetPhotoList()->GetCount(), 2);  // six thumbnails, three a row
    photos->GetAlbumList()->OnRowTapped(photos->GetAlbumList()->GetRow(2));
    photos->SendCommand(CPhotosPage::kAlbumCommand);
    EXPECT_EQ(photos->GetAlbumList()->GetSelectedIndex(), -1);
    EXPECT_EQ(Shown(), source->GetAlbum(0));
    CPhotoAlbum* next = MakeRoot(ThreeAlbums());
    photos->SetSource(next);
    EXPECT_EQ(Shown(), next->GetAlbum(0));
}

TEST_F(PhotosPageTest, APictureAlreadyLoadedOpensTheViewerAtOnceAndTheCloseNoticeDeletesIt) {
    Show(Pictures(1, "", 6));
    CPhotoItem* picture = source->GetItem(3);
    phototest::Observer observer;
    ASSERT_EQ(picture->RequestImage(CPhotoItem::kLevelFull, &observer), 1);
    ASSERT_TRUE(PumpUntil([&] { return wnd->HasQueuedTasks() || observer.ready > 0; }));
    RunTasks();
    picture->RemoveSink(&observer);
    ASSERT_NE(picture->GetImage(CPhotoItem::kLevelFull), nullptr);

    Animated([&] { TapPicture(3); });
    EXPECT_EQ(photos->GetPhotoList()->GetBusySpinner(), nullptr);
    ASSERT_NE(photos->GetViewer(), nullptr);
    EXPECT_EQ(wnd->GetPopupContent(), photos->GetViewer());
    EXPECT_EQ(photos->GetViewer()->GetIndex(), 3);
    EXPECT_EQ(photos->GetViewer()->GetScreenRect(), CQMRect(0, 0, 800, 480));

    Animated([&] { wnd->ClosePopup(0); });  // the main window tells its pages with the close notice
    EXPECT_EQ(photos->GetViewer(), nullptr);
}

TEST_F(PhotosPageTest, ASpinnerTurnsOnTheTappedThumbnailUntilItsPictureArrives) {
    Show(Pictures(1, "", 6));
    library->Hold(true);
    TapPicture(4);
    EXPECT_EQ(photos->GetPendingPicture(), source->GetItem(4));
    CBusySpinner* spinner = photos->GetPhotoList()->GetBusySpinner();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->GetScreenRect().width, 80);
    EXPECT_EQ(spinner->GetScreenRect().height, 80);
    ASSERT_TRUE(PumpUntil([&] { return library->Held() == 1; }));
    EXPECT_EQ(photos->GetViewer(), nullptr);

    library->Release();
    Animated([&] { ASSERT_TRUE(PumpUntil([&] { RunTasks(); return photos->GetViewer() != nullptr; })); });
    EXPECT_EQ(photos->GetViewer()->GetIndex(), 4);
    EXPECT_EQ(photos->GetPhotoList()->GetBusySpinner(), nullptr);
    EXPECT_EQ(photos->GetPendingPicture(), nullptr);
}

TEST_F(PhotosPageTest, ChoosingAnotherAlbumWhileWaitingDropsTheSpinnerAndNoViewerOpensLater) {
    Show(ThreeAlbums());
    ChooseAlbum(0);
    library->Hold(true);
    TapPicture(1);
    ASSERT_NE(photos->GetPhotoList()->GetBusySpinner(), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return library->Held() == 1; }));
    ChooseAlbum(1);
    EXPECT_EQ(photos->GetPhotoList()->GetBusySpinner(), nullptr);
    EXPECT_EQ(photos->GetPendingPicture(), nullptr);

    library->Release();
    for (int i = 0; i < 5; ++i) Pass();
    EXPECT_EQ(photos->GetViewer(), nullptr);
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);
}

TEST_F(PhotosPageTest, ATapWithoutACurrentPictureDoesNothing) {
    Show(ThreeAlbums());
    photos->SendCommand(CPhotosPage::kPictureCommand);
    EXPECT_EQ(photos->GetPendingPicture(), nullptr);
    EXPECT_EQ(photos->GetPhotoList()->GetBusySpinner(), nullptr);
}

TEST_F(PhotosPageTest, HidingOrDeactivatingThePageFreesTheWholeLibrarysPictures) {
    Show(ThreeAlbums());
    for (int hide = 0; hide < 2; ++hide) {
        ChooseAlbum(hide);
        SettleRequests(source);
        ASSERT_GT(source->GetMemoryUsage(), 0) << hide;
        if (hide)
            photos->OnShow(0, 0);
        else
            photos->OnDeactivate();
        EXPECT_EQ(source->GetMemoryUsage(), 0) << hide;
        EXPECT_EQ(source->GetPendingCount(), 0) << hide;
    }
}

TEST_F(PhotosPageTest, ANewTreeClosesTheViewerOfTheOldOneAndShowsTheNewSource) {
    Show(Pictures(1, "", 6));
    TapPicture(0);
    Animated([&] { ASSERT_TRUE(PumpUntil([&] { RunTasks(); return photos->GetViewer() != nullptr; })); });
    CPhotoAlbum* next = MakeRoot(Pictures(1, "", 3));
    Animated([&] { photos->SetSource(next); });
    EXPECT_EQ(photos->GetViewer(), nullptr);
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);
    EXPECT_EQ(Shown(), next);
}

TEST_F(PhotosPageTest, ThePhotosTabMakesThePageForItsOnlyItem) {
    Serve(ThreeAlbums());
    CPhotosTab tab(nullptr);
    EXPECT_EQ(tab.CreateItemPage(1, 0, page, nullptr, {0, 0, 800, 420}), nullptr);
    std::unique_ptr<CPageWnd> made(tab.CreateItemPage(0, 0, page, nullptr, {0, 0, 800, 420}));
    EXPECT_NE(dynamic_cast<CPhotosPage*>(made.get()), nullptr);
}

}  // namespace
