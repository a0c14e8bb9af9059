#pragma once
#include "brevant/pages/weather/forecastitem.h"
#include "brevant/pages/weather/weatherlistwnd.h"
#include "common/messagesink.h"

// The forecast as a list of day rows: icon, weekday and condition, high and low. It asks for
// the report itself and rebuilds its rows on every report.
class CForecastList : public CWeatherListWnd, public CMessageSink {
public:
    static constexpr int kRowHeight = 64;
    static constexpr int kMarginMetric = 39;
    static constexpr int kScrollBarMetric = 26;
    static constexpr COLORREF kHighColour = 0x0000FF;
    static constexpr COLORREF kLowColour = 0xFF8000;

    // maxDays of 0 or less shows every day of the report.
    CForecastList(CQMWindow* parent, const CQMRect& rect, int maxDays);
    ~CForecastList() override;

    int GetMaxDays() const { return m_nMaxDays; }
    CForecastItem* GetRow(int index) const { return static_cast<CForecastItem*>(GetItemAt(index)); }

    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int state) override;
    void DrawItem(CQMDC* dc, CListItem* item, int top, int bottom) override;

private:
    void Fill(CQMMSG& record);
    int Extent(int size, const CQMString& text) const;

    int m_nMaxDays;
};
