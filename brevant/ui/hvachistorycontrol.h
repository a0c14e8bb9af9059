#pragma once
#include <cstdint>

#include "brevant/ui/hvachistorydata.h"
#include "brevant/ui/qmwindow.h"
#include "common/messagesink.h"

// A layout control that asks the controller for a thermostat's climate history when it is made.
class CHvacHistoryControl : public CQMWindow, public CMessageSink {
public:
    static constexpr std::int16_t kMsgHistoryQuery = 15156;

    CHvacHistoryControl(CQMWindow* parent, const CQMRect& rect, int value);
    ~CHvacHistoryControl() override;

    const CHvacHistoryData& GetData() const { return m_data; }

private:
    CHvacHistoryData m_data;
};
