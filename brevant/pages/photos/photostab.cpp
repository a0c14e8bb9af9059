/*
 * Reads the album tree from a reply into a root album, offers one item whose page shows it, and
 * replaces the tree when a new one is sent. A change notice only makes the tab ask again; the swap
 * waits for the tree message. Pages hold plain pointers into the tree, so they are released or
 * given the new root before the old one is destroyed.
 */
#include "brevant/pages/photos/photostab.h"

#include "brevant/frame/tabclasses.h"
#include "brevant/frame/tabitem.h"
#include "brevant/pages/photos/photoalbum.h"
#include "brevant/pages/photos/photospage.h"
#include "brevant/pages/photos/photosview.h"
#include "brevant/ui/pagewnd.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"
#include "common/serversend.h"

CPhotosTab::CPhotosTab(CQMQuery* tree) : CMainTab(kType) {
    CQMMSG* reply = nullptr;
    // Without a reply the tab has no root, item or sink, and the destructor skips the
    // deregistration.
    if (!tree || !tree->WaitReply(&reply) || !reply) return;
    m_pRoot = std::make_unique<CPhotoAlbum>(nullptr);
    reply->ResetRead();
    m_pRoot->ReadTree(reply, 0);
    AddItem(CQMString("Photos", "Main Tab"), 100);
    if (CQMServer* server = GetServer()) {
        server->AddSink(this);
        m_bSinkRegistered = 1;
    }
}

CPhotosTab::~CPhotosTab() {
    CMainTab::ReleasePages(nullptr);
    m_pRoot.reset();
    if (m_bSinkRegistered)
        if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

CPageWnd* CPhotosTab::CreateItemPage(int index, int, CQMWindow* parent, CTabItem* item, const CQMRect& rect) {
    if (index != 0) return nullptr;
    return new CPhotosPage(parent, rect, m_pRoot.get(), item);
}

void CPhotosTab::OnMessage(CQMMSG* record) {
    if (!record) return;
    if (record->MessageID() == kMsgLibraryChanged) {
        SendInts(ID(), kMsgAlbumTree, {1, 0});
        return;
    }
    if (record->MessageID() != kMsgNewTree) return;
    // The new tree is read completely before a view sees it; m_pRoot keeps the old one alive
    // meanwhile.
    auto root = std::make_unique<CPhotoAlbum>(nullptr);
    record->ResetRead();
    root->ReadTree(record, 0);
    // Views still point into the old tree: they take the new one before it goes.
    for (int i = 0; i < GetItemCount(); ++i)
        if (auto* view = dynamic_cast<CPhotosView*>(GetItem(i)->GetPage())) view->SetSource(root.get());
    m_pRoot = std::move(root);
}

void RegisterPhotosTab() {
    RegisterTabClass(CPhotosTab::kKind, [](int, CQMQuery* tree, CQMQuery*) { return new CPhotosTab(tree); });
}
