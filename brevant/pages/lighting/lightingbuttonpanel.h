#pragma once
#include <cstdint>
#include <vector>

#include "brevant/ui/qmwindow.h"
#include "common/messagesink.h"

class CControlDef;

// Rows and columns for n controls in a w x h panel: one column of 50-pixel rows while they fit,
// else a grid grown in the panel's proportions until it holds them, with empty rows dropped.
struct CButtonPanelGrid {
    int columns = 0;
    int rows = 0;
    int height = 0;  // the part of the panel the grid uses

    // No cells for n < 1 or for a panel too small to hold a column or a row.
    static CButtonPanelGrid For(int n, int w, int h);
    // Cell index i, filled column by column.
    CQMRect CellRect(int i, int w) const;
};

// One control of a button panel as the controller lists it.
struct CButtonPanelEntry {
    std::int32_t id = 0;
    CQMString caption;
    std::int32_t type = 0;
};

// The controls of a button panel (3357): none unless the record holds every one whole.
bool ReadButtonPanelEntries(CQMMSG* record, std::vector<CButtonPanelEntry>& entries);

// A layout control that asks the controller which controls a keypad panel has and lays them
// out in a grid, each built by the control factory.
class CLightingButtonPanel : public CQMWindow, public CMessageSink {
public:
    static constexpr int kType = 179;
    static constexpr std::int16_t kMsgRequest = 3356;
    static constexpr std::int16_t kMsgControls = 3357;

    CLightingButtonPanel(CQMWindow* parent, const CQMRect& rect, const CControlDef& def);
    ~CLightingButtonPanel() override;

    void OnMessage(CQMMSG* record) override;

private:
    void Leave();
    void Build(const std::vector<CButtonPanelEntry>& entries);

    COLORREF m_defTextColor;
    COLORREF m_defFaceColor;
    std::int32_t m_nFlags;
    int m_nFontSize;
    bool m_bListening = false;
};
