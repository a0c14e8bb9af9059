#pragma once
#include "brevant/pages/media/controls/layoutcommandbutton.h"

class CQMImage;

// Layout control 160: a shaded button whose faces carry the source's logo, named by the caption
// and embossed into the button's own shading; touched, it sends its click as a key command.
class CAudioLogoButton : public CLayoutKeyButton<CQM3DButton> {
public:
    static constexpr int kLogoSize = 40;
    static constexpr COLORREF kFaceGrey = RGB(128, 128, 128);

    CAudioLogoButton(CQMWindow* parent, const CQMRect& rect, const CQMString& caption, int fontSize,
                     COLORREF logoBackground, int controlID, int context);

    int OnImageArrived(CDIBDC* image) override;
    CDIBDC* GetUpFace() override;
    CDIBDC* GetDownFace() override;

    bool IsUpFaceReady() const { return m_bUpFaceReady != 0; }
    bool IsDownFaceReady() const { return m_bDownFaceReady != 0; }
    COLORREF GetLogoBackground() const { return m_logoBackground; }

private:
    // The state's face with the logo in it, once the logo is there.
    CDIBDC* LogoFace(int state, int& ready);
    bool EmbossInto(int state);
    void EmbossLogo(CDIBDC* face, CDIBDC* logo);
    // The pixels of each row inside the rounded corners.
    int CornerInset(int y, int faceHeight) const;

    CQMImage* m_pLogo;  // the icon cache's
    int m_bUpFaceReady = 0;
    int m_bDownFaceReady = 0;
    COLORREF m_logoBackground;
};
