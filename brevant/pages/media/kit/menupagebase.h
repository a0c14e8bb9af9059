#pragma once
#include "brevant/ui/qmwindow.h"

// A page that the library menu shows beside its entries. The menu tells it when the user taps
// its entry again while it is the one shown.
class CMenuPageBase : public CQMWindow {
public:
    CMenuPageBase(CQMWindow* parent, const CQMRect& rect) : CQMWindow(parent, rect, kKindPlain) {}

    virtual void OnReselect() {}
};
