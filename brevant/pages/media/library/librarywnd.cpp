#include "brevant/pages/media/library/librarywnd.h"

#include <memory>

#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/library/librarymenu.h"
#include "brevant/ui/animationset.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "common/localstring.h"

namespace {

constexpr int kFontMetric = 4;

}  // namespace

CLibraryWnd::CLibraryWnd(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone)
    : CQMWindow(parent, rect, kKindPlain), m_pZone(zone) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetBackColor());
    if (m_pZone) m_pZone->AddSink(this);
    UpdateState(0);
}

CLibraryWnd::~CLibraryWnd() {
    if (m_pZone) m_pZone->RemoveSink(this);
}

void CLibraryWnd::DeleteMenu() {
    if (!m_pMenu) return;
    RemoveChild(m_pMenu);
    delete m_pMenu;
    m_pMenu = nullptr;
}

bool CLibraryWnd::UpdateState(int animate) {
    // A zone before its first state (no source word yet) counts as ready.
    const int available = !m_pZone || (m_pZone->GetSourceWord() & 0xFFFF) != kKindWaiting;
    if (available == m_nAvailable) return false;
    m_nAvailable = available;
    std::unique_ptr<CDIBDC> before = animate ? RenderToImage(0) : nullptr;
    if (!available) {
        DeleteMenu();
        if (!m_pWaiting) {
            m_pWaiting = new CTextLabel(this, GetClientRect(), LoadLocalString("Waiting For Media", "Media", 0));
            m_pWaiting->SetFontSize(CTheme::CurrentMetric(kFontMetric));
            m_pWaiting->SetTextFormat(kCentred);
            AddChild(m_pWaiting);
        }
    } else {
        if (!m_pMenu) {
            m_pMenu = new CLibraryMenu(this, GetClientRect(), m_pZone);
            AddChild(m_pMenu);
        }
        if (m_pWaiting) {
            RemoveChild(m_pWaiting);
            delete m_pWaiting;
            m_pWaiting = nullptr;
        }
    }
    if (before) {
        std::unique_ptr<CDIBDC> after = RenderToImage(0);
        const CQMRect area = GetScreenRect();
        CAnimationSet set(area, nullptr, nullptr, area, 0);
        set.AddMove(before.get(), area, area, 0, 0, 0, 100, 100)->m_dwFlags = CAnimation::kKeepPrevious;
        set.AddMove(after.get(), area, area, 1, 0, 0, 0, 100)->m_dwFlags = CAnimation::kBlendOverLower;
        set.Run();
    }
    return true;
}

int CLibraryWnd::NotifyState(int, int bits) {
    if ((bits & CAudioZoneData::ZoneSourceWordChanged) && UpdateState(IsOnScreen())) return 0;
    if (!(bits & CAudioZoneData::ZoneListChangeNotice) || !m_pMenu) return 1;
    DeleteMenu();
    m_pMenu = new CLibraryMenu(this, GetClientRect(), m_pZone);
    AddChild(m_pMenu);
    if (IsOnScreen()) m_pMenu->PaintNow(0);
    return 0;
}
