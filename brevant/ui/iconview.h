#pragma once
#include <cstdint>

#include "brevant/ui/qmwindow.h"

class CIcon;

// A window that shows one named icon of the icon cache over its whole rectangle.
class CIconView : public CQMWindow {
public:
    CIconView(CQMWindow* parent, const CQMRect& rect, std::uint32_t iconFlags);

    void Draw(CQMDC* dc) override;
    // An empty name removes the icon.
    void SetIcon(const CQMString& name);
    CIcon* GetIcon();

private:
    CIcon* m_pIcon = nullptr;  // the icon cache's
    CQMString m_strName;
    std::uint32_t m_dwIconFlags;
};
