#pragma once
#include <cstdint>
#include <vector>

#include "brevant/ui/qmwindow.h"

class CQMMSG;

// A window whose children are the controls of a layout the controller keeps (query 9643), laid
// out on the layout's 256-unit grid across the window. Pages of several areas embed one.
class CLayoutWnd : public CQMWindow {
public:
    static constexpr std::int16_t kMsgLayoutRequest = 9643;
    static constexpr int kNoLayout = 0x7FFF;

    // A layout type of 0 is the panel's own screen layout class.
    CLayoutWnd(CQMWindow* parent, const CQMRect& rect, int kind, int layoutId, int parameter, int ownerValue,
               int layoutType);

    // Builds the controls of a layout reply: a count and that many definitions.
    void LoadControls(CQMMSG* reply);
    // Deletes every child, the controls with them, before a new set is loaded.
    void DestroyControls();
    int GetLayoutType() const { return m_nLayoutType; }
    const std::vector<CQMWindow*>& GetControls() const { return m_controls; }

private:
    int m_nLayoutType;
    int m_nFactoryValue = 0;
    int m_nOwnerValue;
    std::vector<CQMWindow*> m_controls;  // the tree's
};
