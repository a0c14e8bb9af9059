#pragma once
#include <cstdint>

#include "brevant/ui/qm3dbutton.h"

class CQMImage;

// A shaded button of controller layouts whose face is a picture asked of the controller by
// name, scaled to the button and lit by its bevel. Its command also goes to the controller.
class CImageButton : public CQM3DButton {
public:
    static constexpr std::int16_t kMsgValueCommand = 4626;
    static constexpr std::int16_t kMsgCommand = 10023;
    // The control type that sends its value with the command.
    static constexpr int kValueType = 171;

    // The layout's edge width and corner radius are not used.
    CImageButton(CQMWindow* parent, const CQMRect& rect, const CQMString& imageName, int edgeWidth, int cornerRadius,
                 int controlType, int commandId, int value);

    CQMWindow* SendCommand(int id) override;
    // The picture has come: the faces are made anew from it, and shown at once.
    int OnImageArrived(CDIBDC* image) override;
    void RenderFace(int state) override;

private:
    int m_nValue;
    int m_nControlType;
    CQMImage* m_pImage;  // the icon cache's
};
