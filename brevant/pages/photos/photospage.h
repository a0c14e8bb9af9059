#pragma once
#include <memory>

#include "brevant/pages/photos/imageobserver.h"
#include "brevant/pages/photos/photosview.h"
#include "brevant/ui/pagewnd.h"

class CAlbumListWnd;
class CPhotoAlbum;
class CPhotoItem;
class CPhotoList;
class CPictureViewer;

// The page of the photos tab: a column of albums when the library has more than one, the
// thumbnails of the chosen album (the first while none is chosen), and the full-screen viewer
// once a tapped picture is there. While the full picture is on its way a spinner turns on its
// thumbnail. A hidden page lets the library free every picture.
class CPhotosPage : public CPageWnd, public CPhotosView, public CImageObserver {
public:
    static constexpr int kAlbumCommand = 1002;
    static constexpr int kPictureCommand = 1004;
    static constexpr int kAlbumColumnWidth = 200;
    static constexpr int kThumbWidth = 160;
    static constexpr int kThumbHeight = 120;

    CPhotosPage(CQMWindow* parent, const CQMRect& rect, CPhotoAlbum* source, CPageHost* host);
    ~CPhotosPage() override;

    // A new library tree: the old one goes once this returns.
    void SetSource(CPhotoAlbum* source) override;
    void OpenViewer();

    CAlbumListWnd* GetAlbumList() const { return m_pAlbumList; }
    CPhotoList* GetPhotoList() const { return m_pPhotoList; }
    CPictureViewer* GetViewer() const { return m_pViewer.get(); }
    CPhotoItem* GetPendingPicture() const { return m_pPending; }

    CQMWindow* SendCommand(int id) override;
    void OnShow(int show, int force) override;
    void OnDeactivate() override;
    void OnImageReady(int flags) override;

private:
    void ChooseAlbum();
    // The album the column has selected, or its first while none is (before the first choice, and
    // after a touch on the selected album steps back): a page beside albums is never empty.
    CPhotoAlbum* ChosenAlbum() const;
    void OpenTappedPicture();
    // The page stops waiting for the pending picture; its request stays with the picture.
    void ForgetPending();
    void CloseViewer();
    void ReleasePictures();

    CPhotoAlbum* m_pSource;
    CAlbumListWnd* m_pAlbumList = nullptr;
    CPhotoList* m_pPhotoList = nullptr;
    std::unique_ptr<CPictureViewer> m_pViewer;
    CPhotoItem* m_pPending = nullptr;
};
