#pragma once
#include <cstdint>

#include "brevant/ui/qmwindow.h"
#include "common/messagesink.h"

class CCallLogList;

// The call log of the messaging area: the list, asked for the first time the page is shown and
// again whenever the controller says the lists changed.
class CCallLogPage : public CQMWindow, public CMessageSink {
public:
    static constexpr std::int16_t kMsgListsChanged = 5000;
    static constexpr std::int16_t kMsgAskCallLog = 5094;
    static constexpr std::int16_t kMsgCallLog = 5095;
    static constexpr int kListInset = 10;

    CCallLogPage(CQMWindow* parent, const CQMRect& rect);
    ~CCallLogPage() override;

    void OnShow(int show, int force) override;
    void OnMessage(CQMMSG* record) override;

    CCallLogList* GetList() const { return m_pList; }
    bool WasListRequested() const { return m_bListRequested; }

private:
    void AskCallLog();

    CCallLogList* m_pList;  // a child
    bool m_bListRequested = false;
};
