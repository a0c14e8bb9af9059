#pragma once
#include <array>
#include <vector>

#include "common/qmrect.h"
#include "common/qmstring.h"

class CTraceProducer;

// The house-mode sub-page's buttons, on the remotes and the keypads alike: one column (40 in from
// each side) below five modes, else two, filled a column at a time; command 1000 + mode. The
// page has room for 32: modes beyond them get no button, which is traced.
class CHouseModeGrid {
public:
    static constexpr int kMaxModes = 32;
    static constexpr int kFirstCommand = 1000;

    // The modes of the house as they are now; a trace for those left out.
    explicit CHouseModeGrid(CTraceProducer* trace);

    int Modes() const { return m_nModes; }
    int Buttons() const;
    CQMString Name(int mode) const { return m_names[static_cast<std::size_t>(mode)]; }
    // The cells of the buttons in the rectangle, inset 10 at top and bottom; rowPitch 0 shares the
    // whole height, else the rows take rowPitch each, centred.
    std::vector<CQMRect> Cells(CQMRect rect, int rowPitch) const;
    // A touch of the command puts the house in its mode; false for a command of no button.
    bool Select(int command) const;
    // The house's mode now, -1 without a system.
    static int Current();

private:
    int m_nModes;
    std::vector<CQMString> m_names;
};

// The grid's buttons, one a mode in mode order, the house's mode latched.
template <class Button>
class CHouseModeButtons {
public:
    void Set(int mode, Button* button) { m_buttons[static_cast<std::size_t>(mode)] = button; }
    Button* At(int mode) const { return mode >= 0 && mode < CHouseModeGrid::kMaxModes ? m_buttons[static_cast<std::size_t>(mode)] : nullptr; }
    void Latch(bool redraw) const {
        const int current = CHouseModeGrid::Current();
        for (int k = 0; k < CHouseModeGrid::kMaxModes; ++k)
            if (Button* button = m_buttons[static_cast<std::size_t>(k)]) button->SetLatched(k == current, redraw);
    }

private:
    std::array<Button*, CHouseModeGrid::kMaxModes> m_buttons{};
};
