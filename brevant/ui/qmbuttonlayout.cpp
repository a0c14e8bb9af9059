// Where a button's icon and text go, by its layout code.
#include <algorithm>

#include "brevant/ui/qmbutton.h"
#include "brevant/ui/theme.h"

namespace {

// Text beside an icon shares the icon's edge pixel.
CQMRect LeftOf(const CQMRect& r, const CQMRect& icon) { return {r.x, r.y, icon.x - r.x + 1, r.height}; }
CQMRect RightOf(const CQMRect& r, const CQMRect& icon) {
    const int left = icon.x + icon.width - 1;
    return {left, r.y, r.x + r.width - left, r.height};
}
CQMRect Above(const CQMRect& r, const CQMRect& icon) { return {r.x, r.y, r.width, icon.y - r.y + 1}; }
CQMRect Below(const CQMRect& r, const CQMRect& icon) {
    const int top = icon.y + icon.height - 1;
    return {r.x, top, r.width, r.y + r.height - top};
}

// A band of R's width, cut to R's rows.
CQMRect BandIn(const CQMRect& r, int top, int height) {
    const int y0 = std::max(top, r.y);
    const int y1 = std::min(top + height, r.y + r.height);
    return {r.x, y0, r.width, std::max(y1 - y0, 0)};
}

}  // namespace

CQMRect CQMButton::GetFrameInnerRect() const {
    const int e = GetEdgeWidth();
    const int b = GetBevelWidth();
    int m = e + b / 2;
    if (b < 1)
        m = e / 2;
    else if (b + (m_height - 2 * b) / 16 <= m)
        m = b + (m_height - 2 * b) / 16;
    const int p = e < 2 ? 2 : 0;
    return {m + p, m, m_width - 2 * (m + p), m_height - 2 * m};
}

void CQMButton::LayoutContent(CQMRect* iconRect, CQMRect* textRect) const {
    const CQMRect r = GetFrameInnerRect();
    const int f = m_nFontSize;
    const int code = m_nLayoutCode;
    CQMRect icon = r;
    CQMRect text = r;
    // A column of size s at one side, centred on the window's height.
    auto column = [&](int s, bool right) {
        CQMRect c = right ? CQMRect{r.x + r.width - s - 1, 0, s + 1, 0} : CQMRect{r.x, 0, std::min(r.width, s), 0};
        s = std::min(s, m_height - GetEdgeWidth());
        c.y = m_height / 2 - s / 2;
        c.height = std::min(s, r.y + r.height - c.y);
        return c;
    };
    auto centredSquare = [&](int side) { return CQMRect{m_width / 2 - side / 2, m_height / 2 - side / 2, side, side}; };
    switch (code) {
        case 1: {
            const int limit = g_pTheme ? g_pTheme->Metric(44) : std::max(r.width, r.height);
            const int w = std::min(r.width, limit), h = std::min(r.height, limit);
            icon = {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
            break;
        }
        case 2: case 4: case 6: case 0x32:
        case 3: case 5: case 8: case 0x31: {
            const bool right = code == 2 || code == 4 || code == 6 || code == 0x32;
            const int s = code == 2 || code == 3   ? f
                          : code == 4 || code == 5 ? 2 * f + 1
                          : code == 6 || code == 8 ? 4 * f + 1
                                                   : 3 * f / 2 + 1;
            icon = column(s, right);
            text = right ? LeftOf(r, icon) : RightOf(r, icon);
            break;
        }
        case 7:
            icon = {r.x + r.width - r.height, r.y, r.height, r.height};
            text = LeftOf(r, icon);
            break;
        case 9:
            icon = {r.x, r.y, r.height, r.height};
            text = RightOf(r, icon);
            break;
        case 0x10:
            icon = {r.x, r.y + f, r.width, r.height - f};
            text = Above(r, icon);
            break;
        case 0x11:
            icon = {r.x, r.y, r.width, r.height - f};
            text = Below(r, icon);
            break;
        case 0x14:
            icon = {r.x, r.y, r.width, r.height / 2};
            text = Below(r, icon);
            break;
        case 0x15:
            icon = {r.x, r.y + r.height / 2, r.width, r.height - r.height / 2};
            text = Above(r, icon);
            break;
        case 0x16:
            icon = {r.x, r.y, r.width / 2, r.height};
            text = RightOf(r, icon);
            break;
        case 0x17:
            icon = {r.x + r.width / 2, r.y, r.width - r.width / 2, r.height};
            text = LeftOf(r, icon);
            break;
        case 0x18:
            icon = {r.x, r.y, r.width, r.height / 3};
            text = Below(r, icon);
            break;
        case 0x19:
            icon = {r.x, r.y + r.height - r.height / 3, r.width, r.height / 3};
            text = Above(r, icon);
            break;
        case 0x20:
            icon = {r.x, r.y, r.width / 3, r.height};
            text = RightOf(r, icon);
            break;
        case 0x21:
            icon = {r.x + r.width - r.width / 3, r.y, r.width / 3, r.height};
            text = LeftOf(r, icon);
            break;
        case 0x22: {
            const int side = std::min(r.height * 75 / 100, r.width * 75 / 100);
            icon = {r.x + r.width / 2 - side / 2 + r.width * m_nIconOffsetX / 100,
                    r.y + r.height / 2 - side / 2 + r.height * m_nIconOffsetY / 100, side, side};
            break;
        }
        case 0x23: case 0x24: case 0x25: case 0x26:
        case 0x27: case 0x28: case 0x29: case 0x30: {
            const bool above = code <= 0x26;  // the icon takes the upper lines
            const int n = above ? code - 0x23 + 2 : (code == 0x30 ? 5 : code - 0x27 + 2);
            const int top = r.y + r.height / 2 - n * f / 2;
            icon = BandIn(r, top + (above ? 0 : f), (n - 1) * f);
            text = above ? Below(r, icon) : Above(r, icon);
            break;
        }
        case 0x33:
            text = {0, 0, 0, 0};
            break;
        case 0x35:
            icon = centredSquare(2 * f);
            break;
        case 0x36: case 0x38: {
            const int p = code == 0x36 ? 150 : 125;
            const int band = f * p / 100;
            if (m_strText.IsEmpty()) {
                icon = {r.x, m_height / 2 - band / 2, r.width, band};
            } else {
                const int block = (p + 100) * f / 100;
                icon = {r.x, m_height / 2 - block / 2, r.width, band};
                text = Below(r, icon);
            }
            break;
        }
        case 0x37:
            icon = centredSquare(f);
            break;
        default:
            break;
    }
    if (iconRect) *iconRect = icon;
    if (textRect) *textRect = text;
}

CQMRect CQMButton::GetIconRect() const {
    CQMRect icon;
    LayoutContent(&icon, nullptr);
    return icon;
}

CQMRect CQMButton::GetInnerRect() const {
    CQMRect text;
    LayoutContent(nullptr, &text);
    return text;
}
