#pragma once
#include <cstdint>
#include <memory>

#include "brevant/frame/maintab.h"
#include "common/messagesink.h"

class CPhotoAlbum;
class CQMQuery;

// The photos main tab: it owns the root album of the controller's picture library and keeps it
// current, one item "Photos" over the whole library.
class CPhotosTab : public CMainTab, public CMessageSink {
public:
    static constexpr int kType = 5011;
    static constexpr int kKind = 11;
    static constexpr std::int16_t kMsgAlbumTree = 11016;
    static constexpr std::int16_t kMsgLibraryChanged = 11003;
    static constexpr std::int16_t kMsgNewTree = 11017;

    // Waits for the reply of the album-tree request that the frame sent for the tab.
    explicit CPhotosTab(CQMQuery* tree);
    ~CPhotosTab() override;

    CPhotoAlbum* GetRoot() const { return m_pRoot.get(); }
    // Item 0 is the photos page over the whole library.
    CPageWnd* CreateItemPage(int index, int tileSized, CQMWindow* parent, CTabItem* item, const CQMRect& rect) override;
    void OnMessage(CQMMSG* record) override;

private:
    std::unique_ptr<CPhotoAlbum> m_pRoot;
    int m_bSinkRegistered = 0;
};

// Makes tab kind 11 a photos tab.
void RegisterPhotosTab();
