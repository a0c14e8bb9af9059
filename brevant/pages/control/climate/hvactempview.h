#pragma once
#include "brevant/ui/qmwindow.h"

class CHVACChoiceBar;
class CHVACSetPointView;
class CThermostat;

// The "Temp" (kind 1) and "Humidity" (kind 2) views of the HVAC page: the set-point view of the
// kind, and for temperature the HVAC mode and fan bars in a band at the bottom.
class CHVACTempView : public CQMWindow {
public:
    static constexpr int kKindTemperature = 1;
    static constexpr int kKindHumidity = 2;
    static constexpr int kBarWidth = 150;

    CHVACTempView(CQMWindow* parent, const CQMRect& rect, CThermostat* model, int kind);

    // The bottom band: the bar height (42 below 500 screen lines, else 50) + metric 40 + 20.
    static int BandHeight();
    CHVACSetPointView* GetSetPointView() const { return m_pSetPoints; }
    CHVACChoiceBar* GetModeBar() const { return m_pModeBar; }
    CHVACChoiceBar* GetFanBar() const { return m_pFanBar; }
    int GetKind() const { return m_nKind; }

private:
    void AddBars(CQMRect band);

    CThermostat* m_pModel;
    int m_nKind;
    CHVACSetPointView* m_pSetPoints = nullptr;  // children
    CHVACChoiceBar* m_pModeBar = nullptr;
    CHVACChoiceBar* m_pFanBar = nullptr;
};
