#pragma once
#include "brevant/pages/weather/weatherlistwnd.h"
#include "brevant/pages/weather/weathervalueitem.h"
#include "common/messagesink.h"

// The present conditions as a list of caption and value rows, for the weather page's list layout.
class CCurrentWeatherList : public CWeatherListWnd, public CMessageSink {
public:
    static constexpr int kMarginMetric = 39;
    static constexpr int kCaptionFormat = 0x11;
    static constexpr int kValueFormat = 0x14;

    CCurrentWeatherList(CQMWindow* parent, const CQMRect& rect);
    ~CCurrentWeatherList() override;

    // A row whose item id is the count of rows before it.
    void AddRow(const CQMString& caption, const CQMString& value);
    CWeatherValueItem* GetRow(int index) const { return static_cast<CWeatherValueItem*>(GetItemAt(index)); }

    void OnMessage(CQMMSG* record) override;
    void DrawItem(CQMDC* dc, CListItem* item, int top, int bottom) override;

private:
    void Fill(CQMMSG& record);
};
