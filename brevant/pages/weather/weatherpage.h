#pragma once
#include "brevant/ui/fadecaption.h"

class CCurrentWeatherList;
class CCurrentWeatherWnd;
class CForecastList;
class CForecastStrip;
class CStripButton;

// The weather page: the forecast or the present conditions under a caption naming them, one
// arrow switching between the two. A wide, low content area shows tiles and a wide view, any
// other one two lists. Both views live as long as the page and keep following the report.
class CWeatherPage : public CFadeCaption {
public:
    static constexpr int kCmdForecast = 1000;
    static constexpr int kCmdCurrent = 1001;
    static constexpr int kWideRatio = 5;
    static constexpr int kButtonWidth = 60;
    static constexpr int kStripPercent = 80;
    static constexpr int kFontMetric = 4;
    static constexpr int kSnapshotMode = 6;

    // dayCount limits the forecast; 0 or less shows all, or as many tiles as the width takes.
    CWeatherPage(CQMWindow* parent, const CQMRect& rect, int dayCount);
    ~CWeatherPage() override;

    // 1000 shows the forecast, 1001 the present conditions; other commands go up the chain.
    CQMWindow* SendCommand(int id) override;
    void ShowView(int id);

    int IsWide() const { return m_bWide; }
    CQMWindow* GetShownView() const { return m_pShown; }
    CStripButton* GetSwitchButton() const { return m_pButton; }
    CForecastList* GetForecastList() const { return m_pForecastList; }
    CCurrentWeatherList* GetCurrentList() const { return m_pCurrentList; }
    CForecastStrip* GetForecastStrip() const { return m_pForecastStrip; }
    CCurrentWeatherWnd* GetCurrentWnd() const { return m_pCurrentWnd; }

private:
    void BuildLists();
    void BuildWide(int dayCount);
    void MakeSwitchButton();
    CQMWindow* ForecastView() const;
    CQMWindow* CurrentView() const;

    CQMWindow* m_pShown = nullptr;
    // List layout: each list in a plain container; wide layout: the two views themselves.
    CQMWindow* m_pForecastBox = nullptr;
    CQMWindow* m_pCurrentBox = nullptr;
    CForecastList* m_pForecastList = nullptr;
    CCurrentWeatherList* m_pCurrentList = nullptr;
    CForecastStrip* m_pForecastStrip = nullptr;
    CCurrentWeatherWnd* m_pCurrentWnd = nullptr;
    CStripButton* m_pButton = nullptr;  // a child of the caption
    int m_bWide = 0;
    int m_nDayCount = 0;
};
