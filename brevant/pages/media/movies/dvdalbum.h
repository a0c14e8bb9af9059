#pragma once
#include <cstdint>

#include "brevant/pages/photos/photoalbum.h"

class CPhotoItem;

// The covers of one genre of a disc changer or movie server, shown by a picture list like a
// photo album: the controller is asked for each cover with the unit, the title and the genre,
// and a cover that arrives blank gets its title written on it.
class CDvdAlbum : public CPhotoAlbum {
public:
    static constexpr std::int16_t kMsgCoverRequest = 4117;
    static constexpr int kFullWidth = 240;
    static constexpr int kFullHeight = 320;

    CDvdAlbum(int genreIndex, int thumbWidth, int thumbHeight);

    CPhotoItem* AddCover(int titleId, const CQMString& name);
    void SetUnitID(int unit) { SetAlbumID(unit); }
    int GetGenreIndex() const { return m_nGenreIndex; }

    int GetThumbWidth() const override { return m_nThumbWidth; }
    int GetThumbHeight() const override { return m_nThumbHeight; }
    int GetFullWidth() const override { return kFullWidth; }
    int GetFullHeight() const override { return kFullHeight; }
    void OnImageLoaded(int level, CPhotoItem* item) override;

private:
    int m_nGenreIndex;
    int m_nThumbWidth;
    int m_nThumbHeight;
};
