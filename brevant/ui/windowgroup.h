#pragma once
#include "common/qmoblist.h"

class CQMWindow;

// Child windows that an owner shows and hides together, by adding them to its children and
// taking them out again. While detached the group owns its windows; attached, the owner does.
class CWindowGroup : public CQMObList {
public:
    CWindowGroup() = default;
    ~CWindowGroup() override;

    void SetOwner(CQMWindow* owner) { m_pOwner = owner; }
    CQMWindow* GetOwner() const { return m_pOwner; }
    int IsDetached() const { return m_bDetached; }

    // Adds the windows to the owner's children, shown as the owner is, and repaints them.
    void Attach();
    // Hides the windows and takes them out of the owner's children; with invalidate the owner
    // first paints its background where they were.
    void Detach(int invalidate);

private:
    template <typename Call>
    void ForEachWindow(Call call);

    int m_bDetached = 1;
    CQMWindow* m_pOwner = nullptr;
};
