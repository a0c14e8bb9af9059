#pragma once
#include <cstdint>

#include "brevant/ui/textlabel.h"
#include "common/messagesink.h"

// A label of a downloaded page layout whose number the controller supplies: it asks once with
// its control ID (15042) and shows the value of every 15043 carrying that ID.
class CServerValueLabel : public CTextLabel, public CMessageSink {
public:
    static constexpr std::int16_t kMsgValueRequest = 15042;
    static constexpr std::int16_t kMsgValue = 15043;

    CServerValueLabel(CQMWindow* parent, const CQMRect& rect, std::int32_t controlID);
    ~CServerValueLabel() override;

    void OnMessage(CQMMSG* record) override;

private:
    std::int32_t m_nControlID;
};
