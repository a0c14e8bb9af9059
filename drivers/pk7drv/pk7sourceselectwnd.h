#pragma once
#include "drivers/pk7drv/pk7window.h"
#include "varkel/runtime/objectsink.h"

class CAudioZone;
class CPK7Button;
class CPK7SourcePageConfig;

// One screen of the source page: a grid of the screen's source buttons, the zone's active one
// latched, with the two display buttons over it on a screen for two displays. It follows the
// zone for its active display.
class CPK7SourceSelectWnd : public CPK7Window, public CObjectSink {
public:
    static constexpr int kFirstDisplay = 0xFFF0001;
    static constexpr int kSecondDisplay = 0xFFF0002;
    static constexpr int kButtonWidth = 76;
    static constexpr int kButtonHeight = 73;

    CPK7SourceSelectWnd(CPK7BaseWindow* page, const CQMRect& rect, CAudioZone* zone, const CPK7SourcePageConfig* config);
    ~CPK7SourceSelectWnd() override;

    void BuildButtons(const CPK7SourcePageConfig& config);
    virtual void UpdateDisplayButtons(int, int, bool redraw);
    bool OnCommand(int id, int probe) override;
    using CObjectSink::NotifyState;
    int NotifyState(int sender, int flags) override;

    CPK7Button* FirstDisplayButton() const { return m_pFirstDisplay; }
    CPK7Button* SecondDisplayButton() const { return m_pSecondDisplay; }

private:
    CPK7Button* AddDisplayButton(const CQMRect& rect, int id, const char* text);

    CAudioZone* m_pZone;
    const CPK7SourcePageConfig* m_pConfig;
    CPK7Button* m_pFirstDisplay = nullptr;
    CPK7Button* m_pSecondDisplay = nullptr;
};
