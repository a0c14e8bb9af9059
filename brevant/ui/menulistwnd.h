#pragma once
#include "brevant/ui/textlistwnd.h"

class CIcon;

// A text row with an icon from the icon cache (not owned; none without an icon name).
class CMenuListItem : public CListTextItem {
public:
    CMenuListItem(int index, const char16_t* text, int length, void* data, CIcon* icon)
        : CListTextItem(index, text, length, data), icon(icon) {}

    CIcon* icon;
};

// A menu: text rows with icons in a square at their left. A paint deferred while a popup blocks
// the list is made up 250 ms later.
class CMenuListWnd : public CTextListWnd {
public:
    static constexpr std::uint32_t kDeferMs = 250;

    CMenuListWnd(CQMWindow* parent, const CQMRect& rect, int commandId);

    CMenuListItem* AddEntry(const CQMString& text, const CQMString& iconName, void* data);
    // 0: the icon fills the square.
    void SetIconSize(int size) { m_nIconSize = size; }

    int DeferPaint() override;
    int OnIdle(int arg) override;
    void DrawItemIcon(CQMDC* dc, CQMRect& text, CListItem* item) override;

private:
    int m_bDeferred = 0;
    std::uint32_t m_dwDeferTick;
    int m_nIconSize = 0;
};
