#pragma once
#include "brevant/ui/textlistwnd.h"

class CQMMSG;

// The controller's call log, newest call at the top: rows of the caller, the number, the date
// and the time.
class CCallLogList : public CTextListWnd {
public:
    static constexpr int kNoCommand = 32767;
    static constexpr std::uint32_t kListStyle = 0x70;
    static constexpr int kTimeWidth = 125;
    static constexpr int kDateWidth = 125;
    static constexpr int kFirstWidth = 200;

    CCallLogList(CQMWindow* parent, const CQMRect& rect);

    // Every row replaced by the calls of the reply (5095).
    void Load(CQMMSG& reply);
    void DrawItem(CQMDC* dc, CListItem* item, int top, int bottom) override;
    // The bar takes the list's background.
    CQMScrollBar* CreateScrollBarWindow(CQMWindow* parent, const CQMRect& rect) override;
};
