#pragma once
#include <cstdint>
#include <memory>

#include "brevant/pages/photos/imageobserver.h"
#include "brevant/ui/popupwnd.h"

class CDIBDC;
class CMovieLibraryPage;
class CPhotoItem;

// A tapped cover at popup size with "Play Movie" across it: a tap on it flashes the picture and
// plays the title, a tap outside closes it. The full cover is asked for at once and shown when
// it comes; until then the thumbnail stands in.
class CMoviePopup : public CPopupWnd, public CImageObserver {
public:
    static constexpr std::uint32_t kFlashMs = 250;

    CMoviePopup(CQMWindow* parent, const CQMRect& rect, const CQMString& title, CMovieLibraryPage* page,
                CPhotoItem* cover);
    ~CMoviePopup() override;

    CMovieLibraryPage* GetLibraryPage() const { return m_pPage; }
    CDIBDC* GetImage() const { return m_pImage.get(); }
    int IsLaidOut() const { return m_bLaidOut; }

    void Draw(CQMDC* dc) override;
    int OnPenDown(int x, int y, int keyState) override;
    int OnIdle(int busy) override;
    void OnImageReady(int flags) override;

private:
    void PrepareImage();
    void Flash();

    CMovieLibraryPage* m_pPage;
    CPhotoItem* m_pCover;
    std::unique_ptr<CDIBDC> m_pImage;
    // The brightened copy while the tap flashes.
    std::unique_ptr<CDIBDC> m_pFlash;
    int m_bLaidOut = 0;
};
