#pragma once
#include <memory>
#include <vector>

#include "brevant/ui/textlistwnd.h"

class CAlbumArtItem;
class CAlbumArtList;

// A row of the album art list holding its albums (one in the layout the pages use). Scrolled
// far out of view, it gives up its albums' thumbnails and unanswered requests.
class CAlbumArtRow : public CListTextItem {
public:
    CAlbumArtRow(CAlbumArtList* list, int position, int rowHeight);
    ~CAlbumArtRow() override;

    void Add(std::unique_ptr<CAlbumArtItem> album);
    const std::vector<std::unique_ptr<CAlbumArtItem>>& Albums() const { return m_albums; }
    CAlbumArtItem* First() const { return m_albums.empty() ? nullptr : m_albums.front().get(); }
    // Repaints the row.
    void AlbumChanged();

    int ReleaseResources() override;

private:
    CAlbumArtList* m_pList;
    std::vector<std::unique_ptr<CAlbumArtItem>> m_albums;
};
