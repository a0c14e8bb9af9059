#pragma once
#include <cstdint>

#include "brevant/ui/qmwindow.h"

class CQM3DButton;
class CQMPushButton;

// A row of equal-width buttons that reads as one bar with rounded outer ends: every button shows
// its slice of one face rendered at the strip's size.
class CButtonStrip : public CQMWindow {
public:
    CButtonStrip(CQMWindow* parent, const CQMRect& rect, int buttonCount, std::uint32_t buttonStyle);

    // Column index of count equal columns; the last takes the remainder. Empty for no columns.
    CQMRect GetButtonRect(int index, int count) const;
    CQM3DButton* AddButton(int index, int count, int commandId, const CQMString& iconName, int layoutCode,
                           const CQMString& text);
    // Icon and text only when given.
    CQMPushButton* AddPushButton(int index, int count, int commandId, const CQMString& iconName, int layoutCode,
                                 const CQMString& text);
    // Outer buttons keep their outer corners round, middle ones have none.
    void ShapeButton(CQM3DButton* button, int index, int count);
    // A disabled button without a command over the room right of the last button, if any.
    void AddFiller(CQM3DButton* lastButton);

    void SetButtonFlags(std::uint32_t flags) { m_dwButtonFlags = flags; }
    int GetButtonCount() const { return m_nButtonCount; }

protected:
    std::uint32_t m_dwButtonStyle;
    std::uint32_t m_dwButtonFlags = 0;
    int m_nButtonCount;
};
