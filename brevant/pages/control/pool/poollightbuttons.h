#pragma once
#include <vector>

#include "brevant/graphics/qmdc.h"
#include "common/qmrect.h"

class CPoolModel;
class CQMPushButton;
class CQMWindow;

// The colour-light command buttons of a window: each sends 12556 {controller id, its code} and
// leaves every button of the window unselected; the controller's notices make the button of
// the running code blink.
class CPoolLightButtons {
public:
    static constexpr int kCommandBase = 1110;
    static constexpr int kCodes = 22;
    static constexpr int kGap = 2;
    // Codes below this one start nothing that runs on.
    static constexpr int kFirstRunning = 2;

    // The codes' texts; a code out of range has none.
    static const char* Text(int code);
    // A colour word, 0 for an untinted code.
    static COLORREF Tint(int code);

    // count buttons from the first code across the rectangle, equal widths.
    void AddRow(CQMWindow* parent, const CQMRect& rect, int firstCode, int count);
    // True when the command is one of these buttons'.
    bool OnCommand(int command, const CPoolModel& model);
    // The running code's buttons blink (codes below 2 run nothing); every other is deselected.
    void ShowRunning(int code);

    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    CQMPushButton* GetButton(int i) const { return m_buttons[static_cast<std::size_t>(i)].button; }
    int GetCode(int i) const { return m_buttons[static_cast<std::size_t>(i)].code; }

private:
    struct Entry {
        CQMPushButton* button;  // the window's child
        int code;
    };
    std::vector<Entry> m_buttons;
};
