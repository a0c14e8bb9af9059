/*
 * Declares a list row that keeps its own copies of a day's values, so the report they came from
 * may go once the row is built. The icon arrives later by message, and the row is a sink just for
 * that time.
 */
#pragma once
#include "brevant/pages/weather/forecasticon.h"
#include "brevant/ui/textlistwnd.h"
#include "common/messagesink.h"
#include "common/qmstring.h"

class CForecastDay;
class CForecastList;

// A row of the forecast list: one day with its icon, which the row asks for itself.
class CForecastItem : public CListTextItem, public CMessageSink {
public:
    static constexpr int kMinIconSide = 26;

    CForecastItem(CForecastList* owner, const CForecastDay& day, int dayIndex);
    ~CForecastItem() override;

    void OnMessage(CQMMSG* record) override;

    int GetHigh() const { return m_nHigh; }
    int GetLow() const { return m_nLow; }
    const CQMString& GetCondition() const { return m_strCondition; }
    int GetWeekday() const { return m_nWeekday; }
    const CForecastIcon& GetIcon() const { return m_icon; }

private:
    void Unregister();

    // Not owned; the list must outlive its rows, since a reply calls back into it.
    CForecastList* m_pOwner;
    // This and m_nLow may hold CWeatherReport::kNoValue, which callers must test before showing
    // them.
    int m_nHigh;
    int m_nLow;
    CQMString m_strCondition;
    int m_nWeekday;
    CForecastIcon m_icon;
    int m_bRegistered = 0;
};
