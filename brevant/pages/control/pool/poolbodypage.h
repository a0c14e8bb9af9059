#pragma once
#include "brevant/pages/control/pool/poolviewwnd.h"

class CDividerWnd;
class CPoolBodyPanel;

// The pool and the spa side by side, or the one body there is, centred.
class CPoolBodyPage : public CPoolViewWnd {
public:
    static constexpr int kDividerWidth = 2;

    CPoolBodyPage(CQMWindow* parent, const CQMRect& rect, CPoolModel* model);

    void OnPoolStatus() override;

    // None for a body without circuits.
    CPoolBodyPanel* GetPanel(int body) const { return body == 0 ? m_pPool : body == 1 ? m_pSpa : nullptr; }
    CDividerWnd* GetDivider() const { return m_pDivider; }

private:
    CPoolBodyPanel* m_pPool = nullptr;  // children, or none
    CPoolBodyPanel* m_pSpa = nullptr;
    CDividerWnd* m_pDivider = nullptr;
};
