#pragma once
#include "brevant/pages/control/pool/pooltabbedview.h"

// The pool's history view: with IntelliChem, tabs for the temperature and the chemistry
// histories; otherwise the temperature history alone.
class CPoolHistoryPage : public CPoolTabbedView {
public:
    static constexpr int kCmdTemperature = 1000;
    static constexpr int kCmdChemistry = 1001;
    static constexpr int kSnapshotKind = 4;
    static constexpr int kBottomGap = 2;

    CPoolHistoryPage(CQMWindow* parent, const CQMRect& rect, CPoolModel* model);

    // The view the top page shows for its history: this page, or a plain view around the
    // temperature history.
    static CPoolViewWnd* Make(CQMWindow* parent, const CQMRect& rect, CPoolModel* model);
    // A plain pool view whose client area, less the gap at its bottom, holds the history of the
    // command.
    static CPoolViewWnd* MakeHolder(CQMWindow* parent, const CQMRect& rect, CPoolModel* model, int command, int bottomGap);

protected:
    CPoolViewWnd* MakeView(int command, CQMWindow* content, const CQMRect& rect) override;
};
