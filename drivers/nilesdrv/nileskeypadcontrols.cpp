// The controls of an Ethernet keypad's page: a pop-up, the device's page or the static
// configuration, on the rectangles of their template.
#include <algorithm>

#include "drivers/nilesdrv/nileskeypad_ethernet.h"
#include "drivers/nilesdrv/nileskeypadlayout.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/house/wndlayout.h"

namespace {

constexpr int kText = 100;
constexpr int kButton = 185;
constexpr int kTitledButton = 199;
constexpr int kSlider = 153;
constexpr int kCentred = 18;
constexpr int kLeft = 17;
constexpr int kBig = 20;
constexpr int kTextFlag = 0x800;
constexpr int kGrid = 1;

struct Glyph {
    char byte;
    const char* icon;
    int mode;
};
constexpr Glyph kGlyphs[] = {
    {'\x80', "MAIN\\96PT\\TRANSPORT\\UP", 3},    {'\x81', "MAIN\\96PT\\TRANSPORT\\DOWN", 2},
    {'\x82', "MAIN\\96PT\\TRANSPORT\\RIGHT", 2}, {'\x83', "MAIN\\96PT\\TRANSPORT\\LEFT", 3},
    {'\x84', "MAIN\\96PT\\TRANSPORT\\PLAY", 3},  {'\x85', "MAIN\\96PT\\TRANSPORT\\PAUSE", 3},
    {'\x86', "MAIN\\96PT\\TRANSPORT\\STOP", 3},
};

CQ8WRect GridRect(const CQMRect& r) { return CQ8WRect(r.x, r.y, r.width, r.height); }

// The caption through the glyph filter: icons, the active mark, no bell bytes, tabs as spaces.
CControlDef* Control(const CQMRect& rect, int type, int id, int code, const std::string& caption) {
    std::string text;
    const char* icon = nullptr;
    int mode = 0;
    bool active = false;
    for (char c : caption) {
        bool glyph = false;
        for (const Glyph& g : kGlyphs)
            if (c == g.byte) {
                icon = g.icon;
                mode = g.mode;
                glyph = true;
            }
        if (glyph) continue;
        if (c == '\x87') active = true;
        else if (c == '\t') text.push_back(' ');
        else if (c != '\x07') text.push_back(c);
    }
    auto* control = new CControlDef(GridRect(rect), type, id, CQMString(text.c_str()), 0, kGrid);
    control->m_nLine = code;
    control->m_bSelected = active ? 1 : 0;
    if (icon) control->m_text2 = CQMString(icon);
    control->m_style2 = text.empty() && !icon ? 1 : mode;
    return control;
}

void MakeText(CControlDef* control, int style, int size) {
    control->m_textFormat = style;
    control->m_flags |= kTextFlag;
    control->SetFontSize(size);
}

}  // namespace

void CNilesKeypad_Ethernet::BuildLayout(CServerClient* client, CWndLayout& layout) {
    NilesScreen screen;
    if (client) {
        screen.screenClass = client->m_nScreenClass;
        screen.displayValue = client->m_nDisplayValue;
    }
    if (m_nPopupMs) {
        CControlDef* text = Control(CQMRect(1, 1, 254, 254), kText, ID(), 0, m_popupText);
        MakeText(text, kCentred, 32);
        layout.AddControl(text);
        return;
    }
    if (m_pPage) {
        const int type = m_pPage->PageType();
        const bool listRef = m_pPage->Tags().hasListRef;
        const int buttons = type == 19 ? 4 : type == 21 ? (listRef ? 4 : 3) : 3;
        const std::string& title = m_pPage->Tags().title;
        for (const NilesLayoutRect& r : NilesLayout(type, buttons, screen)) {
            const NilesPageItem* match = nullptr;
            for (const NilesPageItem& item : m_pPage->Items())
                if (NilesItemMatches(item, r.code, type)) match = &item;
            if (r.code >= 105 && r.code <= 109) {
                if (!match) continue;
                const bool titled = match->address.data[0] == 8;
                CControlDef* c = Control(r.rect, titled ? kTitledButton : kButton, ID(), r.code, match->caption);
                c->m_textFormat = kLeft;
                if (titled) c->m_text2 = CQMString(title.c_str());
                layout.AddControl(c);
            } else if (r.code == 111) {
                CControlDef* c = Control(r.rect, kTitledButton, ID(), r.code, match ? match->caption : "");
                c->m_text2 = CQMString(title.c_str());
                layout.AddControl(c);
            } else if (r.code == 115 || r.code == 116) {
                layout.AddControl(Control(r.rect, kButton, ID(), r.code, r.code == 115 ? "Prev" : "Next"));
            } else {
                layout.AddControl(Control(r.rect, kButton, ID(), r.code, match ? match->caption : ""));
            }
        }
        return;
    }
    if (!m_pStatic) return;
    const CStaticPageConfig& config = *m_pStatic;
    const int type = config.DeviceType();
    const int entry = config.EntryMode();
    bool blank262 = false;
    if (type == 87) {
        bool found = false;
        blank262 = config.Caption(262, &found).empty() && found;
    }
    for (NilesLayoutRect r : NilesLayout(config.Template(), config.Buttons(), screen)) {
        if (type == 87 && entry == 1 && blank262 && r.code == 262) r.code = 259;
        std::string caption = config.Caption(r.code);
        const int code = r.code;
        if (code >= 100 && code <= 103) {
            CControlDef* c = Control(r.rect, kButton, ID(), code, caption);
            if (config.Active(code)) c->m_bSelected = 1;
            layout.AddControl(c);
        } else if (code == 104) {
            layout.AddControl(Control(r.rect, kSlider, ID(), code, caption));
        } else if (code == 111) {
            layout.AddControl(Control(r.rect, kTitledButton, ID(), code, caption));
        } else if ((code >= 112 && code <= 114) || (code >= 259 && code <= 269)) {
            if (code == 268) caption = "Playing: " + caption;
            int style = kCentred;
            if ((type == 79 || type == 81) && entry == 0) {
                if (code == 261) style = kLeft;
                if (code == 262) style = kBig;
            } else if (type == 87 && entry == 0) {
                if (code == 112) {
                    style = kBig;
                    if (blank262) caption.clear();
                }
                if (code == 262) style = kLeft;
            }
            CControlDef* c = Control(r.rect, kText, ID(), code, caption);
            MakeText(c, style, NilesTextSize(code, screen, entry));
            layout.AddControl(c);
        } else if (code == 115 || code == 116) {
            layout.AddControl(Control(r.rect, kButton, ID(), code, code == 115 ? "Prev" : "Next"));
        } else {
            layout.AddControl(Control(r.rect, kButton, ID(), code, caption));
        }
    }
}
