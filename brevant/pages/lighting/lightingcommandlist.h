#pragma once
#include <vector>

#include "brevant/pages/lighting/lightingreplies.h"
#include "brevant/ui/textlistwnd.h"

// The commands of a schedule event, one row each: the command at the left, the device it goes to
// at the right.
class CLightingCommandList : public CTextListWnd {
public:
    static constexpr int kRowHeight = 40;

    CLightingCommandList(CQMWindow* parent, const CQMRect& rect, int commandId);

    // The rows anew, none selected.
    void Fill(const std::vector<CLightingCommandRecord>& commands);
    // The device text of row index; empty outside the rows.
    CQMString GetDeviceText(int index) const;

    void DrawItemIcon(CQMDC* dc, CQMRect& text, CListItem* item) override;

private:
    std::vector<CQMString> m_devices;  // by row
};
