#pragma once
#include "brevant/ui/qmwindow.h"

class CIntercomList;
class CVolumeBar;

// The intercom item's content: the list of stations to call, and a volume bar at the bottom of
// a strip along the right that sets the volume incoming intercom speech plays at while the
// panel is shown.
class CIntercomPanel : public CQMWindow {
public:
    static constexpr int kCmdVolume = 1000;
    static constexpr int kStripWidth = 150;
    static constexpr int kBarHeight = 50;
    static constexpr int kGapMetric = 40;

    CIntercomPanel(CQMWindow* parent, const CQMRect& rect);
    ~CIntercomPanel() override;

    // The bar's changes set the stream volume; no command goes further up.
    CQMWindow* SendCommand(int id) override;
    void OnShow(int show, int force) override;

    CVolumeBar* GetVolumeBar() const { return m_pVolumeBar; }
    CIntercomList* GetList() const { return m_pList; }

private:
    CVolumeBar* m_pVolumeBar;
    CIntercomList* m_pList;
};
