#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "brevant/core/perftimer.h"
#include "brevant/ui/popupwnd.h"

class CAlphaDIBDC;
class CDIBDC;
class CNavEased;
class CPhotoAlbum;
class CPhotoList;
class CPictureSlot;

// The pictures of one album at full screen size, one at a time. It zooms out of the tapped
// thumbnail while the rest of the screen splits away, follows the finger between pictures and
// settles with eased motions, and zooms back onto the thumbnail of the picture shown when it
// closes. It holds the full pictures of the previous, current and next item only.
class CPictureViewer : public CPopupWnd {
public:
    static constexpr int kClose = 0;
    static constexpr int kPrevious = 1;
    static constexpr int kNext = 2;
    static constexpr int kButtons = 3;
    static constexpr int kButtonWidth = 80;
    static constexpr int kButtonHeight = 60;
    static constexpr int kIconBoxWidth = 72;
    static constexpr int kIconBoxHeight = 52;
    static constexpr int kDimAlphaPercent = 25;
    static constexpr std::uint32_t kStepMs = 20;
    static constexpr std::uint32_t kRepaintDelayMs = 250;
    static constexpr int kDragStart = 10;
    static constexpr int kMinFlip = 100;
    static constexpr std::uint32_t kFollowProfile = 100;
    static constexpr int kSettleSpeed = 20000;
    static constexpr int kSettleAcceleration = 10000;

    CPictureViewer(CQMWindow* parent, const CQMRect& rect, CPhotoAlbum* album, CPhotoList* list, int index);
    ~CPictureViewer() override;

    // Opening (1) zooms out of the list's selected thumbnail, closing (0) back onto it; blocking.
    void PlayTransition(int opening);
    // -1 the previous picture, +1 the next; nothing past the ends.
    void Step(int direction);
    // A picture arrived: the viewer repaints a little later, once for several arrivals.
    void ArmRepaint();
    // A window whose idle pass runs between the frames of the transitions.
    void SetTransitionHook(CQMWindow* hook) { m_pTransitionHook = hook; }

    static CQMRect ButtonRect(int button, int viewerHeight);

    void Draw(CQMDC* dc) override;
    int OnPenMove(int x, int y, int keyState) override;
    int OnPenDown(int x, int y, int keyState) override;
    int OnPenUp(int x, int y, int keyState) override;
    int OnIdle(int busy) override;
    // The closing zoom is the viewer's own.
    bool PlayCloseEffect() override;
    CQMRect GetClientRect() const override { return CQMWindow::GetClientRect(); }

    int GetIndex() const { return m_nIndex; }
    int GetOffset() const { return m_nOffset; }
    int GetDragState() const { return m_nDragState; }
    int IsRepaintArmed() const { return m_bRepaintArmed; }
    CNavEased* GetMotion() const { return m_pMotion.get(); }
    CPictureSlot* GetPrevious() const { return m_pPrevious.get(); }
    CPictureSlot* GetCurrent() const { return m_pCurrent.get(); }
    CPictureSlot* GetNext() const { return m_pNext.get(); }
    CDIBDC* GetIcon(int button) const { return m_icons[static_cast<std::size_t>(button)].get(); }
    CDIBDC* GetDimIcon(int button) const;

private:
    // The button's icon as it shows now: dimmed at the ends.
    CDIBDC* ShownIcon(int button) const;
    CDIBDC* FullImage(const CPictureSlot* slot) const;
    // The place of a picture centred on the screen and displaced by dx.
    CQMRect PictureRect(const CDIBDC* picture, int dx) const;
    CAlphaDIBDC* ButtonFace();
    // The button as it looks over the pictures at the offset.
    void ComposeButton(int button, CDIBDC* image, int offset);
    // The pictures outside the buttons, in video memory for a display target; black elsewhere.
    void DrawPictures(CQMDC* dc, int offset, bool display);
    // The slots turn one picture on; the offset keeps the picture shown where it was.
    void Turn(int direction);
    bool HasPicture(int direction) const;
    // A settle from the offset to rest, starting at the speed given.
    void Settle(int speed);
    void ScrollStep(int oldOffset, int newOffset);
    bool FlipPage();
    void StepMotion();
    void RequestImages();

    CPerfTimer m_frameTimer;
    CPhotoAlbum* m_pAlbum;
    CPhotoList* m_pList;
    int m_nIndex;
    std::unique_ptr<CPictureSlot> m_pPrevious;
    std::unique_ptr<CPictureSlot> m_pNext;
    std::unique_ptr<CPictureSlot> m_pCurrent;
    int m_nOffset = 0;
    int m_nPenDownX = 0;
    int m_nDragState = 0;
    int m_bRepaintArmed = 0;
    CPerfTimer m_repaintTimer;
    std::array<std::unique_ptr<CDIBDC>, kButtons> m_icons;
    std::unique_ptr<CDIBDC> m_pDimLeft;
    std::unique_ptr<CDIBDC> m_pDimRight;
    std::unique_ptr<CNavEased> m_pMotion;
    std::unique_ptr<CAlphaDIBDC> m_pButtonFace;
    std::array<std::unique_ptr<CDIBDC>, kButtons> m_buttonSurfaces;
    CQMWindow* m_pTransitionHook = nullptr;
};
