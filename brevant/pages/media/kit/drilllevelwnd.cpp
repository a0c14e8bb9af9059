#include "brevant/pages/media/kit/drilllevelwnd.h"

#include <algorithm>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/graphics/textfit.h"
#include "brevant/pages/media/kit/drillimage.h"
#include "brevant/ui/iconwnd.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "common/qmmsg.h"

namespace {

constexpr int kTitleFontMetric = 4;
constexpr int kImageGap = 8;
constexpr int kMaxIconBox = 38;
constexpr int kWrapBreak = 12;
constexpr int kLeftAligned = 0x10;
constexpr int kFullLevel = 16;

int TitleFontSize() { return std::max(1, CTheme::CurrentMetric(kTitleFontMetric)); }

// The widest line of a wrapped text.
int TextWidth(int size, const CQMString& text) {
    if (!g_pFontServer) return 0;
    CQMString copy = text;
    const char16_t* p = copy;
    int widest = 0;
    for (const char16_t* start = p;; ++p) {
        if (*p != u'\n' && *p != 0) continue;
        widest = std::max(widest, g_pFontServer->GetTextExtent(size, start, static_cast<int>(p - start)).width);
        if (*p == 0) return widest;
        start = p + 1;
    }
}

}  // namespace

CDrillLevelWnd::CDrillLevelWnd(CQMWindow* parent, const CQMRect& rect, int levelId, const CQMString& name,
                               const CQMString& iconName, std::unique_ptr<CDrillImage> image,
                               std::unique_ptr<CQMMSG> play, std::unique_ptr<CQMMSG> add, int first)
    : CQMWindow(parent, rect, kKindPlain),
      m_name(name),
      m_nLevelId(levelId),
      m_pImage(std::move(image)),
      m_pPlay(std::move(play)),
      m_pAdd(std::move(add)),
      m_bFirst(first) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    if (!iconName.IsEmpty()) {
        m_pIcon = new CIconWnd(this, {0, 0, 0, 0}, iconName);
        AddChild(m_pIcon);
    }
    m_pTitle = new CTextLabel(this, {0, 0, 0, 0});
    m_pTitle->SetFontSize(TitleFontSize());
    m_pTitle->SetTextFormat(kLeftAligned);
    m_pTitle->SetColors(GetFaceColor(), GetFaceColor());
    AddChild(m_pTitle);
    SetRect(rect);
}

CDrillLevelWnd::~CDrillLevelWnd() = default;

bool CDrillLevelWnd::IsSame(int levelId, const CQMString& name) const {
    return m_nLevelId == levelId && m_name == name;
}

void CDrillLevelWnd::SetRect(const CQMRect& rect) {
    CQMWindow::SetRect(rect);
    if (!m_pTitle) return;
    const int h = rect.height;
    CQMRect area = GetClientRect();
    const int headerWidth = m_pParent ? m_pParent->GetWidth() : rect.width;
    if (!m_pImage || !m_pImage->GetSource()) {
        // Centred on the whole header, whatever the buttons take on either side.
        const int margin = std::max(rect.x, headerWidth - rect.x - rect.width);
        area = {margin - rect.x, 0, std::max(0, headerWidth - 2 * margin), h};
    }
    const int iw = m_pImage && m_pImage->GetSource() ? m_pImage->WidthForHeight(h) + kImageGap : 0;
    if (m_pIcon && m_bFirst) {
        const int w = m_pIcon->GetScaledWidth(h - 4);
        m_pIcon->SetRect({(rect.width - w) / 2, 2, w, std::max(0, h - 4)});
        m_pTitle->SetRect({0, 0, 0, 0});
        m_pTitle->SetText(CQMString(), 0, 0);
        return;
    }
    const int ib = m_pIcon ? std::min(h, kMaxIconBox) : 0;
    const int size = TitleFontSize();
    if (TextWidth(size, m_name) + ib + iw > area.width - 8) area = GetClientRect();
    int lines = std::max(1, h / size);
    const CQMString wrapped = WrapText(size, m_name, area.width - ib - iw - 16, kWrapBreak, &lines);
    const int boxWidth = std::min(area.width, TextWidth(size, wrapped) + ib + iw + 8);
    int x = area.x + (area.width - boxWidth) / 2;
    if (m_pIcon) m_pIcon->SetRect({x, (h - ib) / 2, ib, ib});
    x += ib + (iw ? iw + 4 : 0);
    m_pTitle->SetRect({x, 0, std::max(0, area.x + (area.width + boxWidth) / 2 - x), h});
    m_pTitle->SetText(wrapped, 0, 0);
}

void CDrillLevelWnd::Paint(CQMDC* dc, int erase) {
    if (m_bVisible) CQMWindow::Paint(dc, erase);
}

void CDrillLevelWnd::Draw(CQMDC* dc) {
    CQMWindow::Draw(dc);
    CDIBDC* image = m_pImage ? m_pImage->FitTo(m_width, m_height) : nullptr;
    if (!image) return;
    const int x = m_pTitle->GetLeft() - m_pImage->WidthForHeight(m_height) - kImageGap;
    const int y = (m_height - image->m_height) / 2;
    if (auto* alpha = static_cast<CAlphaDIBDC*>(image->GetAlphaDIB()))
        alpha->DrawInto(dc, x, y, 0, 0, image->m_width, image->m_height, kFullLevel);
    else
        dc->BltFrom(x, y, image, 0, 0, image->m_width, image->m_height, 0);
}
