/*
 * Owns a row's albums, places the row by its position and passes repaints to the list and releases
 * to the albums.
 */
#include "brevant/pages/media/library/albumartrow.h"

#include "brevant/pages/media/library/albumartitem.h"
#include "brevant/pages/media/library/albumartlist.h"

CAlbumArtRow::CAlbumArtRow(CAlbumArtList* list, int position, int rowHeight)
    : CListTextItem(position, u"", 0, nullptr), m_pList(list) {
    top = position * rowHeight;
    bottom = top + rowHeight;
}

// Defined here, where CAlbumArtItem is complete, as unique_ptr needs that to delete the albums.
CAlbumArtRow::~CAlbumArtRow() = default;

void CAlbumArtRow::Add(std::unique_ptr<CAlbumArtItem> album) {
    album->SetRow(this);
    m_albums.push_back(std::move(album));
}

void CAlbumArtRow::AlbumChanged() { m_pList->AddDirtyRect({0, top, m_pList->GetWidth(), bottom - top + 1}); }

int CAlbumArtRow::ReleaseResources() {
    int released = 0;
    // Each album is released, even after one has returned true.
    for (const auto& album : m_albums) released |= album->Release() ? 1 : 0;
    return released;
}
