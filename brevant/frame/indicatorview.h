#pragma once
#include "brevant/core/sink.h"
#include "brevant/ui/qmwindow.h"

class CWeatherIndicator;

// The top bar's weather indicator drawn on a page. Its position counts from an owner window, so
// that it can sit inside windows that draw themselves; it repaints whenever the indicator changes.
class CIndicatorView : public CQMWindow, public CObjectSink {
public:
    CIndicatorView(CQMWindow* owner, CQMWindow* parent, const CQMRect& rect);
    ~CIndicatorView() override;

    void Draw(CQMDC* dc) override;
    int ToScreenX(int x) const override;
    int ToScreenY(int y) const override;
    int NotifyState(int item, int flags, void* data) override;
    int NotifyState(int item, int flags) override;

    CWeatherIndicator* GetIndicator() const { return m_pIndicator; }

private:
    CQMWindow* m_pOwner;
    CWeatherIndicator* m_pIndicator = nullptr;  // the top bar's; cleared when it goes
};
