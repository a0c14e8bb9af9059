#pragma once
#include <cstdint>

#include "common/qmrect.h"
#include "common/qmstring.h"

class CAudioZone;
class CControlDef;
class CWndLayout;

// Builds a zone's keypad page (its keypad control list) as multi-room controllers draw their
// source menus: buttons that send the controller's codes, texts and entry frames on the panels'
// 256-unit grid, cut from Page() with the rectangle operations.
class CZoneKeypadPage {
public:
    static constexpr int kButton = 169;
    static constexpr int kText = 100;
    static constexpr int kEntryFrame = 126;
    static constexpr int kGridCoordinates = 1;
    // A text's style byte (its text format): centred, or left-aligned for list lines.
    static constexpr int kCentred = 18;
    static constexpr int kListLine = 17;
    static constexpr int kTextSize = 24;

    // Starts the page over: the zone's list is emptied.
    explicit CZoneKeypadPage(CAudioZone& zone);

    // The whole grid (the largest rectangle the control record carries).
    static CQMRect Page() { return CQMRect(0, 0, 255, 255); }

    CControlDef& AddButton(const CQMRect& rect, int code, const CQMString& caption);
    CControlDef& AddText(const CQMRect& rect, int id, const CQMString& caption, int size = kTextSize,
                         int style = kCentred);
    CControlDef& AddEntryFrame(const CQMRect& rect);
    // Every control of a layout page, as it stands there.
    void CopyPage(const CWndLayout& page);

private:
    CControlDef& Add(const CQMRect& rect, int type, int id, const CQMString& caption);

    CWndLayout& m_list;
};
