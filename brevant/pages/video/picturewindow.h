#pragma once
#include <memory>

#include "brevant/ui/popupwnd.h"

class CDIBDC;

// A full-screen picture in a popup; any touch closes it.
class CPictureWindow : public CPopupWnd {
public:
    CPictureWindow(CQMWindow* parent, const CQMRect& rect, std::unique_ptr<CDIBDC> picture);
    ~CPictureWindow() override;

    CDIBDC* GetPicture() const { return m_pPicture.get(); }
    void Draw(CQMDC* dc) override;
    int OnPenDown(int x, int y, int keyState) override;

private:
    std::unique_ptr<CDIBDC> m_pPicture;
};
