#pragma once

class CPhotoAlbum;

// A page showing the photo library: the photos tab hands it every new album tree before the old
// one goes.
class CPhotosView {
public:
    virtual ~CPhotosView() = default;
    virtual void SetSource(CPhotoAlbum* source) = 0;
};
