#pragma once
#include "brevant/pages/control/pool/poollightbuttons.h"
#include "brevant/pages/control/pool/poolviewwnd.h"

class CEditWnd;

// One tab of the lights page's colour-light commands: its buttons and, for commands that run
// on, a progress bar that the controller's notices fill.
class CPoolLightPanel : public CPoolViewWnd {
public:
    static constexpr int kInset = 5;
    static constexpr int kBarHeight = 25;
    static constexpr int kBarGap = 5;
    static constexpr int kButtonHeight = 50;

    CPoolLightPanel(CQMWindow* parent, const CQMRect& rect, CPoolModel* model);

    CQMWindow* SendCommand(int id) override;
    void OnPoolNotice(const CQMString& text, int a, int b, int n) override;

    const CPoolLightButtons& GetButtons() const { return m_buttons; }
    CEditWnd* GetProgressBar() const { return m_pProgress; }

protected:
    // The panel less its vertical inset.
    CQMRect Area() const;
    // The bar along the bottom of the area; answers what it leaves above it.
    CQMRect AddProgressBar();
    // One row of buttons, kButtonHeight high, centred in the area.
    void AddCentredRow(const CQMRect& area, int firstCode, int count);

    CPoolLightButtons m_buttons;
    CEditWnd* m_pProgress = nullptr;  // a child, when the panel has one
};

// "Color Lights": the basic commands of colour lights (codes 0-4).
class CPoolColorPanel : public CPoolLightPanel {
public:
    CPoolColorPanel(CQMWindow* parent, const CQMRect& rect, CPoolModel* model);
};

// "IntelliBrite": six shows over the save, recall and five colour commands (codes 5-17).
class CPoolShowPanel : public CPoolLightPanel {
public:
    CPoolShowPanel(CQMWindow* parent, const CQMRect& rect, CPoolModel* model);
};

// "MagicStream": the laminar commands (codes 18-21); nothing of them runs on.
class CPoolStreamPanel : public CPoolLightPanel {
public:
    CPoolStreamPanel(CQMWindow* parent, const CQMRect& rect, CPoolModel* model);
};
