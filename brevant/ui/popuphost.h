#pragma once
#include <memory>

#include "brevant/ui/popupwnd.h"

class CQMDC;

// The main window's record of its one open popup: the content window, drawn over the window
// tree. Deleting the host deletes the content.
class CPopupHost {
public:
    explicit CPopupHost(std::unique_ptr<CPopupWnd> content) : m_pContent(std::move(content)) {}
    virtual ~CPopupHost() = default;

    CPopupWnd* GetContent() const { return m_pContent.get(); }
    virtual void Draw(CQMDC* dc);

private:
    std::unique_ptr<CPopupWnd> m_pContent;
};
