#pragma once
#include <vector>

#include "brevant/ui/choiceitem.h"
#include "brevant/ui/pagewnd.h"
#include "common/messagesink.h"

class CPoolModel;
class CPoolViewWnd;
class CSideBar;

// The pool and spa page: subscribed to the pool broadcasts for its life, it keeps the model's
// status current and shows one pool view at a time, chosen in its side bar; while the controller
// is not ready it shows the connection view and keeps the choice for when it is again.
class CPoolTopPage : public CPageWnd, public CMessageSink {
public:
    static constexpr int kPageId = 5010;
    static constexpr int kCmdSideBar = 1000;
    static constexpr int kEntryWidth = 90;
    static constexpr int kIconSize = 36;
    static constexpr int kViewInsetMetric = 40;
    // view ids
    static constexpr int kMainView = 1000;
    static constexpr int kPumpsView = 1001;
    static constexpr int kSettingsView = 1002;
    static constexpr int kHistoryView = 1003;
    static constexpr int kConnectView = 1005;

    CPoolTopPage(CQMWindow* parent, const CQMRect& rect, CPageHost* host, CPoolModel* model);
    ~CPoolTopPage() override;

    void Subscribe();
    void Unsubscribe();
    void RequestStatus();
    bool IsReady() const;
    // -1 is the connection view; an index without an entry the main view.
    void ShowView(int index);
    // The view of the id over the client area less theme metric 40; none without one.
    CPoolViewWnd* CreateView(int viewId);
    void GetSideBarEntries(std::vector<CChoiceItem>& entries) const;

    // Side-bar command 1000; every command ends here.
    CQMWindow* SendCommand(int id) override;
    // The side bar in a strip of 90 pixels per entry off the right of the rectangle.
    CQMRect AdjustRect(CQMWindow* frame, const CQMRect& rect) override;
    void DetachBar(CQMWindow*) override { m_pSideBar = nullptr; }
    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int state) override;

    int GetCurrentIndex() const { return m_nCurrentIndex; }
    int GetRememberedIndex() const { return m_nRememberedIndex; }
    CPoolViewWnd* GetView() const { return m_pView; }
    CSideBar* GetSideBar() const { return m_pSideBar; }

private:
    void OnStatus(CQMMSG* record);
    void SetSideBarReady(int ready, int index);

    int m_nRememberedIndex = 0;
    int m_nCurrentIndex = 0;
    CPoolViewWnd* m_pView = nullptr;
    CPoolModel* m_pModel;
    CSideBar* m_pSideBar = nullptr;
};
