#pragma once
#include <functional>

#include "brevant/ui/qmwindow.h"

class CPoolModel;
class CQMButton;
class CTextLabel;

// The base of every view the pool top page shows: a plain window over the pool model, told of
// each status while the controller is ready and of the controller's notices.
class CPoolViewWnd : public CQMWindow {
public:
    static constexpr int kButtonValue = 75;

    CPoolViewWnd(CQMWindow* parent, const CQMRect& rect, CPoolModel* model);

    virtual void OnPoolStatus() {}
    // 12504: the running light command's code a, its progress b of n, and a text.
    virtual void OnPoolNotice(const CQMString& /*text*/, int /*a*/, int /*b*/, int /*n*/) {}

    CPoolModel* GetModel() const { return m_pModel; }
    // Shown and not covered by another window: changes may animate.
    bool IsLive();
    // Screens from 600 pixels high get the larger layouts.
    static bool IsTallScreen();

    // A value label of the size (theme metric 7 for 0), wrapping at line breaks.
    static CTextLabel* CreateValueLabel(CQMWindow* parent, const CQMRect& rect, const CQMString& text, int fontSize);
    // A plain child of the parent with a title over its top strip (in the middle when centred).
    static CQMWindow* CreateGroupWindow(CQMWindow* parent, const CQMRect& rect, const CQMString& title, int centred);
    // A round button that repeats while held.
    static void SetupRepeatButton(CQMButton* button, int pressCommand, int releaseCommand);

protected:
    CPoolModel* m_pModel;  // the tile's
};

// What makes the view of an id of the top page's side bar, over the rectangle.
using PoolViewMaker = std::function<CPoolViewWnd*(CQMWindow* parent, const CQMRect& rect, CPoolModel* model)>;

// The views of the pool pages, by view id (1000 equipment, 1001 pumps, 1002 schedules, 1003
// history, 1005 connection): each view's library fills in its id; an empty maker takes it out.
void RegisterPoolView(int viewId, PoolViewMaker maker);
// None for an id without a view.
CPoolViewWnd* MakePoolView(int viewId, CQMWindow* parent, const CQMRect& rect, CPoolModel* model);
