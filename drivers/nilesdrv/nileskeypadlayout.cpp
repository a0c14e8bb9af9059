#include "drivers/nilesdrv/nileskeypadlayout.h"

namespace {

constexpr int kMaxRects = 32;

struct Params {
    int S, H, DX, DY;
};

class Builder {
public:
    explicit Builder(std::vector<NilesLayoutRect>& out) : m_out(out) {}
    void Add(int code, const CQMRect& rect) {
        if (static_cast<int>(m_out.size()) < kMaxRects) m_out.push_back({code, rect});
    }
    void AddInset(int code, CQMRect rect, int dx, int dy) {
        rect.Inset(dx, dy);
        Add(code, rect);
    }

private:
    std::vector<NilesLayoutRect>& m_out;
};

// The digit keypad: 4 rows of 3, digits 1-9, then Clear, 0, Enter.
void Keypad(Builder& b, const CQMRect& area, const Params& p) {
    static constexpr int kCodes[4][3] = {{4, 5, 6}, {7, 8, 9}, {10, 11, 12}, {14, 13, 15}};
    for (int row = 0; row < 4; ++row) {
        const CQMRect line = area.CreateYSection(row, 4, 0);
        for (int col = 0; col < 3; ++col) b.AddInset(kCodes[row][col], line.CreateXSection(col, 3, 0), p.DX, p.DY);
    }
}

void Rows(Builder& b, const CQMRect& area, std::initializer_list<int> codes, const Params& p) {
    int i = 0;
    const int n = static_cast<int>(codes.size());
    for (int code : codes) b.AddInset(code, area.CreateYSection(i++, n, 0), p.DX, p.DY);
}

void Columns(Builder& b, const CQMRect& area, std::initializer_list<int> codes, int dx, int dy) {
    int i = 0;
    const int n = static_cast<int>(codes.size());
    for (int code : codes) b.AddInset(code, area.CreateXSection(i++, n, 0), dx, dy);
}

int TextHeight(int code, const NilesScreen& screen) { return NilesTextSize(code, screen, 0) * 255 / 480; }

void EntryTemplates(Builder& b, CQMRect page, int templateType, const NilesScreen& screen, const Params& p, int L) {
    page.CenterDownTo(4 * p.S, 4 * p.H);
    CQMRect column = page;
    if (!screen.Compact()) {
        column = page.BreakOffLeft(L, 0);
        column.CenterDownTo(p.S * 125 / 100, column.height);
        page.CenterDownTo(2 * p.S, page.height);
    }
    if (templateType == 5) {
        column.BreakOffTop(column.height / 4, 0);
        b.Add(268, column.BreakOffBottom(p.H, 0));
        b.Add(114, column.BreakOffTop(column.height / 2, 0));
        b.Add(267, column);
    } else {
        CQMRect top = column.BreakOffTop(column.height / 3, 0);
        b.Add(113, top.BreakOffBottom(TextHeight(113, screen), 0));
        b.Add(112, top.BreakOffBottom(TextHeight(112, screen), 0));
        b.Add(262, column.BreakOffBottom(p.H, 0));
        b.Add(114, column);
    }
    if (!screen.Compact()) Keypad(b, page, p);
}

void TunerTemplates(Builder& b, CQMRect page, int templateType, const NilesScreen& screen, const Params& p) {
    if (!screen.Large()) page.CenterDownTo(4 * p.S, 4 * p.H);
    page.Inset(p.DX, 0);
    CQMRect top = page.BreakOffTop(p.H, 0);
    CQMRect next = page.BreakOffTop(p.H, 0);
    CQMRect right = next.BreakOffRight(next.width / 4, 0);
    if (templateType == 87) {
        b.Add(261, top);
        b.Add(262, next);
        b.Add(112, right);
    } else {
        b.Add(263, top);
        b.Add(261, next);
        b.Add(262, right);
    }
    b.Add(260, page.BreakOffBottom(p.H, 0));
    b.Add(259, page);
}

}  // namespace

bool NilesScreen::Large() const {
    return Compact() || ((screenClass == 11 || screenClass == 12) && displayValue != 15);
}

int NilesTextSize(int code, const NilesScreen& screen, int entryByte) {
    const bool compact = screen.Compact();
    if (code == 114 && compact) return 32;
    const bool texts = (code >= 112 && code <= 114) || (code >= 259 && code <= 268);
    if (!texts) return 32;
    auto pick = [compact](int normal, int small) { return compact ? small : normal; };
    if (entryByte == 0) {
        if (code == 112 || code == 261 || code == 263) return pick(34, 18);
        if (code == 262) return pick(38, 24);
        if (code == 266) return pick(22, 14);
        return pick(28, 16);
    }
    if ((screen.screenClass == 11 || screen.screenClass == 12) && screen.displayValue == 11) return code == 266 ? 22 : 28;
    if (code == 112 || code == 113 || code == 114 || code == 262) return pick(34, 18);
    if (code == 261 || code == 266) return pick(22, 14);
    return pick(28, 16);
}

std::vector<NilesLayoutRect> NilesLayout(int templateType, int buttons, const NilesScreen& screen) {
    std::vector<NilesLayoutRect> out;
    Builder b(out);
    const Params p = screen.Large() ? Params{60, 40, 1, 1} : Params{47, 31, 2, 4};
    CQMRect page(1, 1, 254, 254);
    const int W = page.width;
    const int L = W * 40 / 100;

    const bool lists = templateType == 20 || templateType == 21;
    const int n = screen.Compact() && lists ? 0 : buttons;
    const bool small = screen.screenClass == 11 || screen.screenClass == 12 || screen.Compact();
    if (!small) {
        CQMRect strip = page.BreakOffBottom(p.H, 0);
        strip.Inset(2, 2);
        b.Add(115, strip.CreateXSection(1, 4, 0));
        b.Add(116, strip.CreateXSection(2, 4, 0));
    }
    if (n > 0) {
        CQMRect strip = page.BreakOffBottom(p.H, 0);
        strip.CenterDownTo(4 * p.S, strip.height);
        strip.Inset(p.DX, p.DY / 2);
        for (int i = 0; i < n; ++i) b.Add(100 + i, strip.CreateXSection(i, n, 0));
    }

    switch (templateType) {
        case 20:
        case 21:
            if (screen.Compact())
                page.Inset(100, 100);
            else
                page.CenterDownTo(3 * p.S, 5 * p.H);
            Rows(b, page, {105, 106, 107, 108, 109}, p);
            break;
        case 4:
        case 5: EntryTemplates(b, page, templateType, screen, p, L); break;
        case 0: {
            page.CenterDownTo(W, 4 * p.H);
            CQMRect left = page.BreakOffLeft(L, 0);
            left.CenterDownTo(p.S * 125 / 100, left.height);
            Rows(b, left, {0, 1, 2, 3}, p);
            page.CenterDownTo(screen.Large() ? 3 * p.S : 2 * p.S, page.height);
            Keypad(b, page, p);
            break;
        }
        case 1: {
            CQMRect left = page.BreakOffLeft(W / 4, 0);
            CQMRect right = page.BreakOffRight(W / 4, 0);
            left.CenterDownTo(p.S, 4 * p.H);
            Rows(b, left, {0, 1, 2, 3}, p);
            right.CenterDownTo(p.S, 2 * p.H);
            Rows(b, right, {9, 10}, p);
            if (screen.Large())
                page.CenterDownTo(W / 4 * 2, 3 * p.H);
            else
                page.CenterDownTo(W / 4 * 150 / 100, W / 4 * 225 / 100);
            b.AddInset(104, page, p.DX, p.DY);
            break;
        }
        case 2: {
            page.CenterDownTo(W, 3 * p.H);
            const int third = page.height / 3;
            CQMRect top = page.BreakOffTop(third, 0);
            CQMRect bottom = page.BreakOffBottom(third, 0);
            top.CenterDownTo(2 * p.S, top.height);
            Columns(b, top, {0, 1}, p.DX, p.DY);
            page.CenterDownTo(3 * p.S, top.height);
            Columns(b, page, {2, 3, 4}, 2 * p.DX, p.DY);
            bottom.CenterDownTo(3 * p.S, top.height);
            Columns(b, bottom, {5, 6, 7}, p.DX, p.DY);
            break;
        }
        case 79:
        case 81:
        case 87: TunerTemplates(b, page, templateType, screen, p); break;
        case 95: {
            page.CenterDownTo(W, 4 * p.H);
            page.Inset(p.DX, 0);
            b.Add(264, page.BreakOffTop(p.H, 0));
            CQMRect bottom = page.BreakOffBottom(p.H, 0);
            b.Add(266, bottom.BreakOffRight(bottom.width / 4, 0));
            b.Add(260, page.BreakOffBottom(p.H, 0));
            b.Add(259, page);
            break;
        }
        case 96: {
            if (!screen.Large()) page.CenterDownTo(8000, 8000);
            page.Inset(p.DX, 0);
            b.Add(269, page.BreakOffTop(p.H, 0));
            const int part = page.height * 30 / 100;
            b.Add(264, page.BreakOffTop(part, 0));
            b.Add(260, page.BreakOffBottom(part, 0));
            b.Add(259, page);
            break;
        }
        default: break;
    }
    return out;
}
