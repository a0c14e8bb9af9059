#pragma once
#include <cstdint>
#include <memory>

#include "brevant/ui/qmwindow.h"

class CQMImage;

// A window that shows an off-screen image of its own, its buffer, which the owner draws into, or
// one picture fetched from the controller by name. A long press on it opens the panel's credits
// screen on clients that are not standard ones.
class CDIBWnd : public CQMWindow {
public:
    static constexpr std::uint32_t kCreditsPressMs = 2000;
    static constexpr std::uint32_t kCreditsShownMs = 600000;
    static constexpr std::uint32_t kCreditsPollMs = 25;

    CDIBWnd(CQMWindow* parent, const CQMRect& rect);
    ~CDIBWnd() override;

    void FillBackground(COLORREF colour);
    // The picture of that name from the icon cache's images, placed at the next drawing.
    virtual void SetPicture(const CQMString& name);
    CDIBDC* GetBuffer() const { return m_pBuffer.get(); }

    void Draw(CQMDC* dc) override;
    // The window itself when hit: children are not searched.
    CQMWindow* FindWindowAt(int x, int y) override;
    int OnPenDown(int x, int y, int keyState) override;
    int OnPenUp(int x, int y, int keyState) override;
    int OnImageArrived(CDIBDC* image) override;

    // Set by creators: the buffer is drawn through its alpha, and takes the picture's size.
    int m_bDrawWithAlpha = 0;
    int m_bFitToPicture = 0;

private:
    void PlacePicture(CDIBDC* image);
    COLORREF ParentFace() const;
    // Shows the credits picture until the first pen-down; false when it did not come.
    bool ShowCredits();

    std::unique_ptr<CDIBDC> m_pBuffer;
    CQMImage* m_pPicture = nullptr;  // the icon cache's
    int m_bNeedsPicture = 1;
    int m_bPenArmed = 0;
    std::uint32_t m_dwTick;
};
