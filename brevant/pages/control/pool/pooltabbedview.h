#pragma once
#include "brevant/pages/control/pool/poolviewwnd.h"

class CQMObList;
class CTabStripPanel;

// A pool view with a row of tabs over the view of the chosen tab. Choosing another tab slides
// the new view in, forward or back by the tabs' order; choosing the shown one keeps its view.
class CPoolTabbedView : public CPoolViewWnd {
public:
    static constexpr int kSlideForward = 2;
    static constexpr int kSlideBack = 3;

    // A negative radius gives the content panel the theme's corners.
    CPoolTabbedView(CQMWindow* parent, const CQMRect& rect, CPoolModel* model, int firstCommand, int lastCommand,
                    int snapshotKind, int radius = -1);
    ~CPoolTabbedView() override;

    // One tab per entry (CChoiceItem, its value the tab's command); the first is selected and
    // its view shown.
    void SetTabs(CQMObList& entries);
    // Commands of the range show their view; others go on up.
    void ShowView(int command);

    CQMWindow* SendCommand(int id) override;
    int OnCommand(int id, int fromChild) override;
    void OnPoolStatus() override;
    void OnPoolNotice(const CQMString& text, int a, int b, int n) override;

    CTabStripPanel* GetTabPanel() const { return m_pTabPanel; }
    CPoolViewWnd* GetView() const { return m_pView; }
    int GetCurrentIndex() const { return m_nCurrentIndex; }

protected:
    // The view of a tab over the content rectangle; none for a tab without one.
    virtual CPoolViewWnd* MakeView(int command, CQMWindow* content, const CQMRect& rect) = 0;
    // After the slide from the old index to the new command's view.
    virtual void OnSlid(int /*command*/, int /*oldIndex*/) {}

private:
    bool InRange(int command) const { return command >= m_nFirstCommand && command <= m_nLastCommand; }

    int m_nFirstCommand;
    int m_nLastCommand;
    int m_nSnapshotKind;
    CTabStripPanel* m_pTabPanel;     // a child
    CPoolViewWnd* m_pView = nullptr;  // the content panel's child
    int m_nCurrentIndex = 0;
};
