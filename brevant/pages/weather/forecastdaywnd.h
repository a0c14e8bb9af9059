#pragma once
#include <memory>

#include "brevant/pages/weather/forecasticon.h"
#include "brevant/ui/qmwindow.h"
#include "common/messagesink.h"

class CForecastDay;
class CTextLabel;

// A tile of the forecast strip: weekday on top, then the condition, the icon and low / high at
// the bottom, the bands sized by the tile's height. A tile without a day is an empty slot.
class CForecastDayWnd : public CQMWindow, public CMessageSink {
public:
    static constexpr COLORREF kHighColour = 0x0000FF;
    static constexpr COLORREF kLowColour = 0xFF8000;

    // day null makes an empty tile.
    CForecastDayWnd(CQMWindow* parent, const CQMRect& rect, const CForecastDay* day, int dayIndex);
    ~CForecastDayWnd() override;

    void Draw(CQMDC* dc) override;
    void OnMessage(CQMMSG* record) override;

    int IsEmptyTile() const { return m_bEmpty; }
    // The icon's square; empty when the tile is too low for one.
    const CQMRect& GetIconRect() const { return m_iconRect; }
    const CQMRect& GetConditionRect() const { return m_conditionRect; }
    const CForecastIcon* GetIcon() const { return m_pIcon.get(); }
    CTextLabel* GetWeekdayLabel() const { return m_pWeekday; }
    CTextLabel* GetHighLabel() const { return m_pHigh; }
    CTextLabel* GetLowLabel() const { return m_pLow; }

private:
    void Build(const CForecastDay& day, int dayIndex);
    void Unregister();

    int m_bEmpty = 0;
    int m_bRegistered = 0;
    CQMRect m_conditionRect;
    CQMRect m_iconRect;
    CQMString m_strCondition;
    std::unique_ptr<CForecastIcon> m_pIcon;  // asked for only when the tile has room
    CTextLabel* m_pWeekday = nullptr;        // children
    CTextLabel* m_pHigh = nullptr;
    CTextLabel* m_pLow = nullptr;
};
