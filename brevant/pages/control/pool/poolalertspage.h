#pragma once
#include <vector>

#include "brevant/pages/control/pool/poolviewwnd.h"
#include "common/qmstring.h"

class CQMMSG;
class CQMPushButton;
class CTextListWnd;

// The "Delays &\nAlerts" tab of the equipment page: the controller's alert texts, asked again
// every 10 s, the pump and cleaner delays of the status, "Cancel Delays" and the switch of the
// spa-side remotes.
class CPoolAlertsPage : public CPoolViewWnd {
public:
    static constexpr int kCmdCancelDelays = 1000;
    static constexpr int kCmdEnable = 1001;
    static constexpr int kPollMs = 10000;
    static constexpr int kAlertGroups = 5;
    static constexpr int kTitleHeight = 50;
    static constexpr int kMaxStripHeight = 50;
    static constexpr int kRemotesLabelWidth = 200;
    static constexpr int kButtonWidth = 150;
    static constexpr std::uint32_t kListStyle = 0x416;

    CPoolAlertsPage(CQMWindow* parent, const CQMRect& rect, CPoolModel* model);

    // The texts of the present entries of a 12583 reply, in order; the reply's end, or an entry
    // whose text is missing, ends the reading there.
    static void ReadAlerts(CQMMSG& reply, std::vector<CQMString>& texts);

    CQMWindow* SendCommand(int id) override;
    void OnTimer() override;
    void OnPoolStatus() override;

    CTextListWnd* GetAlertsList() const { return m_pAlerts; }
    CTextListWnd* GetDelaysList() const { return m_pDelays; }
    CQMPushButton* GetEnableButton() const { return m_pEnable; }

private:
    void FillDelays(int animate);
    void QueryAlerts(int animate);
    // A list of the model's colours, framed, with its text for no rows.
    CTextListWnd* MakeList(const CQMRect& rect, const CQMString& empty);

    CTextListWnd* m_pAlerts;   // a child
    CTextListWnd* m_pDelays;   // a child
    CQMPushButton* m_pEnable;  // a child
};
