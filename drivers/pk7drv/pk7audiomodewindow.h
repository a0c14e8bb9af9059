#pragma once
#include "drivers/pk7drv/pk7listwnd.h"
#include "drivers/pk7drv/pk7window.h"
#include "varkel/runtime/qmtimer.h"

class CAudioZone;
class CControlDef;
class CModeCategory;
class CPK7Button;
class CPK7PopupContainer;

// A listen-mode control of a layout: a toggle for a category of one or two options (on while the
// zone's option is not the first), else a button that opens the category's options as a list in
// the popup container.
class CPK7AudioModeWindow : public CPK7Window {
public:
    static constexpr int kCommand = 5005;

    CPK7AudioModeWindow(CPK7BaseWindow* owner, CPK7PopupContainer* popups, const CQMRect& rect, const CControlDef& def);

    void Tick() override;
    bool OnCommand(int id, int value) override;
    bool IsToggle() const { return m_bToggle; }
    CPK7Button* Button() const { return m_pButton; }

private:
    CQMString m_caption;
    int m_nCategory;
    CPK7PopupContainer* m_pPopups;
    bool m_bToggle = false;
    CPK7Button* m_pButton;
    CQMTimer m_timer;
};

// The options of a listen-mode category; choosing one sets it on the zone.
class CPK7ModeListWindow : public CPK7ListWnd {
public:
    CPK7ModeListWindow(CPK7BaseWindow* owner, const CQMRect& rect, int category);

    void Select(int index) override;

private:
    int m_nCategory;
};

// The zone the window's remote shows, and its controller's category (null when either is missing).
CAudioZone* ModeZone(const CPK7Window& window);
CModeCategory* ModeCategoryOf(const CAudioZone* zone, int category);
