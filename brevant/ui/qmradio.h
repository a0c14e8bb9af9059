#pragma once
#include <cstdint>
#include <vector>

#include "brevant/ui/buttonstrip.h"

class CQMPushButton;

// A strip of push buttons of which one is selected: a tap selects its button and the group
// reports one command from its parent; the parent asks which button it was.
class CQMRadio : public CButtonStrip {
public:
    // Button i sends kFirstCommand + i to the group.
    static constexpr int kFirstCommand = 9000;
    static constexpr int kLastCommand = 9100;

    CQMRadio(CQMWindow* parent, const CQMRect& rect, int groupCommand, int buttonCount, std::uint32_t buttonStyle);
    ~CQMRadio() override;

    CQMPushButton* GetButton(int index) const;
    void SetItemText(int index, const CQMString& text);
    // The first selected button, -1 for none.
    int GetSelection() const;
    // -1 deselects every button.
    void SetSelection(int index, int animate);
    // One font size for every button, at most the theme's button size.
    void FitFonts();

    int OnPenMove(int x, int y, int keyState) override;
    CQMWindow* SendCommand(int id) override;

private:
    bool IsIndex(int index) const { return index >= 0 && index < static_cast<int>(m_buttons.size()); }

    std::vector<CQMPushButton*> m_buttons;  // children of the strip
    int m_nGroupCommand;
};
