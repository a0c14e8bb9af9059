// The photos tab built by the frame from the controller's tab list: the album tree it owns and
// keeps current.
#include "brevant/pages/photos/photostab.h"

#include "brevant/pages/photos/photoalbum.h"
#include "brevant/pages/photos/photosview.h"
#include "tests/support/pagefixture.h"
#include "tests/support/photolibrary.h"

namespace {

using photolibrary::Album;
using photolibrary::Pictures;
using qmtest::WireRecord;

// A page that shows the library, as the photos page will.
class ViewPage : public CPageWnd, public CPhotosView {
public:
    ViewPage(CQMWindow* parent, const CQMRect& rect, CPageHost* host, CPhotosTab* tab)
        : CPageWnd(parent, rect, host), m_pTab(tab) {}
    // Looks at the tab at the very moment of the hand-over, because the old tree may be gone by
    // the time the test can check. Counting its albums reads through the old root, so that tree
    // must still be alive here; -1 means the tab had no root.
    void SetSource(CPhotoAlbum* root) override {
        handed = root;
        oldRootWhenHanded = m_pTab->GetRoot();
        oldAlbumsWhenHanded = oldRootWhenHanded ? oldRootWhenHanded->GetAlbumCount() : -1;
    }
    CPhotoAlbum* handed = nullptr;
    // Compared only as an address afterwards, since the tree behind it may have been deleted.
    CPhotoAlbum* oldRootWhenHanded = nullptr;
    int oldAlbumsWhenHanded = -1;

private:
    CPhotosTab* m_pTab;
};

// Only the page is replaced; the requests, the tree and the hand-over to the views are those of
// CPhotosTab.
class PhotosWithPage : public CPhotosTab {
public:
    using CPhotosTab::CPhotosTab;
    CPageWnd* CreateItemPage(int, int, CQMWindow* parent, CTabItem* item, const CQMRect& rect) override {
        return new ViewPage(parent, rect, item, this);
    }
};

class PhotosTabTest : public pagetest::PageTest {
protected:
    // Tab classes are registered outside the fixture, so the entry is taken out again or it would
    // carry over into later tests.
    void TearDown() override {
        RegisterTabClass(CPhotosTab::kKind, nullptr);
        PageTest::TearDown();
    }
    // The tab class has to be registered before this call. The library server is attached first,
    // so that it can answer the tree request made while the window builds its tabs. The result is
    // null if no photos tab was made.
    CPhotosTab* Build(Album tree) {
        library = std::make_unique<photolibrary::Server>(controller, std::move(tree), std::vector<std::uint8_t>{});
        MakePageWnd({{0, "Home"}, {CPhotosTab::kKind, "Photos"}});
        return dynamic_cast<CPhotosTab*>(bar->FindTab(CPhotosTab::kType));
    }
    static Album Library() {
        Album root = Pictures(1, "", 2);
        root.albums.push_back(Pictures(2, "Garden", 5));
        return root;
    }
    std::unique_ptr<photolibrary::Server> library;
};

TEST_F(PhotosTabTest, TheTreeReplyMakesTheRootAndOneItem) {
    RegisterPhotosTab();
    CPhotosTab* tab = Build(Library());
    ASSERT_NE(tab, nullptr);
    WireRecord request;
    ASSERT_TRUE(controller.WaitForRecord(CPhotosTab::kMsgAlbumTree, &request));
    EXPECT_EQ(qmtest::Int32s(request), (std::vector<std::int32_t>{1, 0}));
    ASSERT_NE(tab->GetRoot(), nullptr);
    EXPECT_EQ(tab->GetRoot()->GetAlbumID(), 1);
    // The total goes down the tree: 2 pictures in the root and 5 in Garden.
    EXPECT_EQ(tab->GetRoot()->GetTotalCount(), 7);
    EXPECT_EQ(tab->GetRoot()->GetAlbum(0)->GetName(), CQMString("Garden"));
    ASSERT_EQ(tab->GetItemCount(), 1);
    EXPECT_EQ(tab->GetItem(0)->GetName(), CQMString("Photos"));
}

TEST_F(PhotosTabTest, ALibraryChangeAsksAgainAndANewTreeReachesTheViewsBeforeTheOldGoes) {
    // The factory hands on the tree query it is given, so the tab starts from the same reply as
    // the real one.
    RegisterTabClass(CPhotosTab::kKind, [](int, CQMQuery* tree, CQMQuery*) { return new PhotosWithPage(tree); });
    CPhotosTab* tab = Build(Library());
    ASSERT_NE(tab, nullptr);
    // The page has to exist before the notice, or no view would be there to receive the new tree.
    auto* page = dynamic_cast<ViewPage*>(tab->GetPage(0, 0));
    ASSERT_NE(page, nullptr);
    CPhotoAlbum* old = tab->GetRoot();

    // The change notice asks for the tree again; its answer replaces the tree.
    controller.SendNow(WireRecord{tab->ID(), CPhotosTab::kMsgLibraryChanged, {}}.Bytes());
    // The server still holds the same library, so the new tree has equal contents. It is built
    // while the old one stands, so its address differs and shows the change.
    ASSERT_TRUE(PumpUntil([&] { return tab->GetRoot() != old; }));
    bool askedByTab = false;
    // The tree request made while the tab was built is among these records too, so the sender is
    // checked as well as the message.
    for (const WireRecord& r : controller.Received())
        askedByTab |= r.messageId == CPhotosTab::kMsgAlbumTree && r.senderId == tab->ID();
    EXPECT_TRUE(askedByTab);
    EXPECT_EQ(page->handed, tab->GetRoot());
    old = tab->GetRoot();

    // This tree comes inside the message, without a request. It has two albums against the old
    // tree's one, so the count taken at the hand-over tells which tree the tab held then; its
    // total is 4 + 1 = 5.
    Album changed = Pictures(1, "", 0);
    changed.albums.push_back(Pictures(3, "Snow", 4));
    changed.albums.push_back(Pictures(4, "Rain", 1));
    controller.SendNow(photolibrary::Tree(tab->ID(), CPhotosTab::kMsgNewTree, changed).Bytes());
    ASSERT_TRUE(PumpUntil([&] { return tab->GetRoot() != old; }));
    EXPECT_EQ(page->handed, tab->GetRoot());
    EXPECT_EQ(page->oldRootWhenHanded, old);
    EXPECT_EQ(page->oldAlbumsWhenHanded, 1);  // the old tree was still whole
    EXPECT_EQ(tab->GetRoot()->GetTotalCount(), 5);
}

}  // namespace
