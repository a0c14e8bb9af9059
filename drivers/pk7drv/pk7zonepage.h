#pragma once
#include <memory>

#include "drivers/pk7drv/pk7basewindow.h"
#include "drivers/pk7drv/pk7popupcontainer.h"

class CFormatLayout;
class CPK7ServerClient;

// The zone's settings (page 7): the pages of the remote's layout format of the current zone's
// audio interface, one at a time, and the listen-mode popups their controls open.
class CPK7ZonePage : public CPK7BaseWindow, public CPK7PopupContainer {
public:
    CPK7ZonePage(CPK7Device* device, const CQMRect& rect, int previousPageId);
    ~CPK7ZonePage() override;

    // The layout of the zone's interface, or null without zone, interface or pages.
    CFormatLayout* ZoneLayout();
    // True when the shown page exists.
    bool CreateLayoutControls();
    void BuildPage();
    bool OnKeyDown(int code) override;
    CPK7Window* ShowPopup(const CQMString& title) override;

    int LayoutPage() const { return m_nLayoutPage; }
    bool ShowsPopup() const { return m_bPopupShown; }

private:
    std::unique_ptr<CPK7ServerClient> m_client;
    int m_nLayoutPage = 0;
    bool m_bPopupShown = false;
};
