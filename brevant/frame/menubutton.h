#pragma once
#include "brevant/ui/flat3dbutton.h"

// The flat button of the page bar: the main-menu and item-menu buttons show an icon (value -1),
// the previous and next buttons an arrow (values 2 and 3). Its command goes to the target.
class CMenuButton : public CFlat3DButton {
public:
    static constexpr int kValueIcon = -1;
    static constexpr int kValuePrevious = 2;
    static constexpr int kValueNext = 3;
    static constexpr int kIconStyle = 3;
    static constexpr int kArrowSize = 24;
    static constexpr int kIconOpacity = 90;

    CMenuButton(CQMWindow* parent, CQMWindow* target, const CQMRect& rect, int commandId, int value);

    int GetValue() const { return m_nValue; }
    // None: the content hook places the icon.
    CQMRect GetIconRect() const override { return {}; }
    // The icon's square: 75 percent of the bar height, centred.
    CQMRect GetIconSquare() const;
    // Text right of the icon's 100 pixels.
    CQMRect GetInnerRect() const override;
    void DrawContent(CQMDC* dc, int state) override;

private:
    int m_nValue;
};
