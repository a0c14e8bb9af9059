#pragma once
#include <memory>

#include "brevant/ui/intercomlink.h"
#include "brevant/ui/qmwindow.h"

class CBarGauge;
class CIntercomList;
class CQMPushButton;

// One row of the intercom list: the target's name, a level meter and the Call button. It owns a
// link to its target, in manual mode until Call starts a hands-free call.
class CIntercomRow : public CQMWindow, public CIntercomObserver {
public:
    static constexpr int kCallCommand = 1000;
    static constexpr int kButtonsWidth = 180;
    static constexpr int kMeterHeight = 20;
    static constexpr int kMeterCells = 12;

    CIntercomRow(CIntercomList* list, const CQMRect& rect, int target, const CQMString& name);
    ~CIntercomRow() override;

    void OnLinkEvent(int code, int level) override;
    // Ends the row's call: the button unselected (animated), the link back in manual mode.
    void Reset();
    int OnIdle(int busy) override;
    CQMWindow* SendCommand(int id) override;

    int GetTargetId() const { return m_nTargetId; }
    CIntercomLink* GetLink() const { return m_pLink.get(); }
    CBarGauge* GetMeter() const { return m_pMeter; }
    CQMPushButton* GetCallButton() const { return m_pCall; }

private:
    CIntercomList* m_pList;
    std::unique_ptr<CIntercomLink> m_pLink;
    int m_nTargetId;
    CBarGauge* m_pMeter = nullptr;
    CQMPushButton* m_pCall = nullptr;
};
