#pragma once
#include "brevant/ui/pagewnd.h"

class CSideBar;
class CThermostat;
class CTimeZoom;

// The page of one thermostat: one view at a time (1 temperature, 2 humidity, 4 schedules,
// 8 history) chosen in a side bar of the thermostat's page features. An item without a model
// shows the controller's layout of the item instead.
class CHVACPage : public CPageWnd {
public:
    static constexpr int kPageId = 5002;
    static constexpr int kCmdSideBar = 1000;
    static constexpr int kButtonWidth = 80;
    static constexpr int kLayoutInset = 10;
    enum View { kTemperature = 1, kHumidity = 2, kSchedules = 4, kHistory = 8 };

    // model may be null; zoom is the tab's, shared by the history views.
    CHVACPage(CQMWindow* parent, const CQMRect& rect, CPageHost* item, CThermostat* model, int itemId, CTimeZoom* zoom);

    // The view replaces the shown one, sliding by the order of the views; a view the
    // thermostat lacks falls back to temperature, humidity or history.
    void SelectView(int view);
    int GetView() const { return m_nView; }
    CQMWindow* GetViewWindow() const { return m_pViewWnd; }
    CSideBar* GetSideBar() const { return m_pSideBar; }
    CThermostat* GetModel() const { return m_pModel; }

    // Side-bar command 1000; under a popup the bar's selection goes back to the shown view.
    // No command goes further up.
    CQMWindow* SendCommand(int id) override;
    // The side bar, one 80-pixel button per page feature, off the right of the rectangle.
    CQMRect AdjustRect(CQMWindow* frame, const CQMRect& rect) override;
    void DetachBar(CQMWindow*) override { m_pSideBar = nullptr; }

private:
    CQMWindow* CreateView(int view, bool replacing);

    CQMWindow* m_pViewWnd = nullptr;  // a child
    CThermostat* m_pModel;
    CTimeZoom* m_pZoom;
    int m_nView;
    CSideBar* m_pSideBar = nullptr;  // the frame's child
};
