/*
 * Turns control definitions into windows through a table keyed by control type. CreateControl
 * looks up the row, lets Prepare merge the definition's style with the theme's, settles the text
 * format, calls the row's maker and then applies the common finishing unless the row opts out.
 * RegisterControlTypes writes to the same table, so rows must be in place before the controls that
 * need them are created.
 */
#include "brevant/ui/controlfactory.h"

#include <map>

#include "brevant/ui/commandpadwnd.h"
#include "brevant/ui/devicebutton.h"
#include "brevant/ui/housemodebanner.h"
#include "brevant/ui/housemodebutton.h"
#include "brevant/ui/hvachistorycontrol.h"
#include "brevant/ui/iconwnd.h"
#include "brevant/ui/imagebutton.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/servervaluelabel.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"

namespace {

using Format = CControlType::Format;
constexpr int kDefaultFormat = 0x12;
constexpr int kFormatFlag = 0x10;
constexpr int kCalendarType = 180;

CQMWindow* MakeLabel(CControlArgs& a) { return new CTextLabel(a.parent, a.rect, a.caption); }

CQMWindow* MakeIcon(CControlArgs& a) { return new CIconWnd(a.parent, a.rect, a.def.m_text2); }

// Regions take only their face colour and radius from the definition.
CQMWindow* MakeRegion(CControlArgs& a) {
    auto* region = new CRRegionWnd(a.parent, a.rect, CRRegionWnd::kStyleAll);
    // Only values that the definition owns are set; with the flag present the region keeps what
    // its constructor gave it. The region's row turns the common finishing off, so this is the one
    // place where they are applied.
    if (!(a.def.m_flags & CControlDef::kThemeColours)) region->SetFaceColor(a.faceColor);
    if (!(a.def.m_flags & CControlDef::kThemeRadius)) region->SetCornerRadius(a.cornerRadius);
    // A non-zero variant removes only the cast shadow and leaves the other shadow flags as they
    // were.
    if (a.def.m_variant) region->SetShadowFlags(region->GetShadowFlags() & ~CRRegionWnd::kCastsShadow);
    return region;
}

CQMWindow* MakeDeviceButton(CControlArgs& a) {
    return new CDeviceButton(a.parent, a.rect, a.caption, a.fontSize, a.textColor, a.faceColor, a.def.m_id,
                             a.def.m_variant, a.def.m_type);
}

// Types 101-103 stand for modes 0-2, types 133-139 for modes 3-9.
CQMWindow* MakeHouseModeButton(CControlArgs& a) {
    const int type = a.def.m_type;
    return new CHouseModeButton(a.parent, a.rect, a.caption, a.fontSize, a.textColor, a.faceColor,
                                type <= 103 ? type - 101 : type - 130);
}

CQMWindow* MakeHouseModeBanner(CControlArgs& a) { return new CHouseModeBanner(a.parent, a.rect); }

CQMWindow* MakeCommandPad(CControlArgs& a) {
    return new CCommandPadWnd(a.parent, a.rect, a.def, a.textColor, a.faceColor, a.edgeWidth, a.cornerRadius,
                              a.fontSize, a.commandTarget);
}

CQMWindow* MakeValueLabel(CControlArgs& a) { return new CServerValueLabel(a.parent, a.rect, a.def.m_id); }

CQMWindow* MakeHvacHistory(CControlArgs& a) { return new CHvacHistoryControl(a.parent, a.rect, a.def.m_id); }

CQMWindow* MakeImageButton(CControlArgs& a) {
    auto* button = new CImageButton(a.parent, a.rect, a.def.m_text2, a.edgeWidth, a.cornerRadius, a.def.m_type,
                                    a.def.m_id, a.commandTarget);
    // The constructor is not given the caption, so it is set afterwards.
    button->SetText(a.caption, 0, 0);
    return button;
}

// The table is built on the first call, whether that comes from a registration or a creation. This
// makes it usable from another library's static initialisers, whatever order they run in, and own
// rows are always entered before registered ones.
std::map<int, CControlType>& Rows() {
    static std::map<int, CControlType> rows = [] {
        std::map<int, CControlType> own;
        auto add = [&own](std::initializer_list<int> types, CControlType row) {
            for (int type : types) own[type] = row;
        };
        // Fields left out of a row keep the defaults of CControlType: the definition's format and
        // the common finishing.
        add({100, 111}, {MakeLabel});
        add({101, 102, 103, 133, 134, 135, 136, 137, 138, 139}, {MakeHouseModeButton, Format::kAligned});
        add({104}, {MakeHouseModeBanner});
        add({113}, {MakeIcon});
        add({126}, {MakeRegion, Format::kDefinition, false});
        add({123, 173, 175}, {MakeDeviceButton, Format::kAligned});
        add({147}, {MakeCommandPad});
        add({149}, {MakeValueLabel});
        add({171, 172}, {MakeImageButton});
        add({170}, {MakeHvacHistory});
        return own;
    }();
    return rows;
}

// The definition's style values, with the theme's where its flags say.
CControlArgs Prepare(CQMWindow* parent, const CQMRect& rect, const CControlDef& def, int commandTarget,
                     const CControlDefList* defs, int fontSize) {
    const std::int32_t flags = def.m_flags;
    // The values are listed in the order of the fields in CControlArgs, so a change to one needs
    // the same change in the other. The definition is held by reference and must outlive the
    // arguments.
    CControlArgs a{parent, rect, def, def.m_caption, def.m_fontSize, def.m_textColor, def.m_faceColor,
                   def.m_cornerRadius, def.m_edgeWidth, def.m_bevelWidth,
                   def.m_textFormat == -1 ? kDefaultFormat : def.m_textFormat, commandTarget, defs};
    if (flags & CControlDef::kThemeColours) a.faceColor = CTheme::CurrentColour(0);
    if (flags & CControlDef::kThemeTextColour) a.textColor = CTheme::CurrentColour(1);
    // The calendar type takes its radius from metric 9, the others from metric 3.
    if (flags & CControlDef::kThemeRadius) a.cornerRadius = CTheme::CurrentMetric(def.m_type == kCalendarType ? 9 : 3);
    if (flags & CControlDef::kThemeEdge) a.edgeWidth = CTheme::CurrentMetric(0);
    if (flags & CControlDef::kThemeBevel) a.bevelWidth = CTheme::CurrentMetric(1);
    if (flags & CControlDef::kThemeFontSize) a.fontSize = fontSize ? fontSize : CTheme::CurrentMetric(2);
    // Works on the copy of the caption; the definition keeps its text as it was.
    CQMWindow::ReplaceLineBreakPairs(a.caption);
    return a;
}

int FormatOf(const CControlType& row, const CControlDef& def, int format) {
    if (row.format == Format::kCentred) return kDefaultFormat;
    if (row.format == Format::kAligned) {
        // Only the low three bits survive: 0x21 has alignment 1 and gives 0x11, while 0x20 has
        // none and gives the centred 0x12.
        const int alignment = def.m_textFormat & 7;
        return (alignment ? alignment : 2) | kFormatFlag;
    }
    return format;
}

// Sets only the values whose theme flag is clear. Where a flag is present the setter is not
// called, so the window keeps the value it was made with.
void Finish(CQMWindow* window, const CControlArgs& a, int format) {
    const std::int32_t flags = a.def.m_flags;
    if (!(flags & CControlDef::kThemeRadius)) window->SetCornerRadius(a.cornerRadius);
    if (!(flags & CControlDef::kThemeEdge)) window->SetEdgeWidth(a.edgeWidth);
    if (!(flags & CControlDef::kThemeBevel)) window->SetBevelWidth(a.bevelWidth);
    if (!(flags & CControlDef::kThemeFontSize)) window->SetFontSize(a.fontSize);
    if (!(flags & CControlDef::kThemeColours)) {
        window->SetTextColor(a.textColor);
        // A plain window is not given the definition's face colour, though it does get the text
        // colour.
        if (window->GetKind() != CQMWindow::kKindPlain) window->SetFaceColor(a.faceColor);
    }
    window->SetTextFormat(format | kFormatFlag);
    window->SetReserved1(a.def.m_windowOption);
    if (flags & CControlDef::kLineBreakStyle) window->SetStyle(CQMWindow::kStyleLineBreaks, 1);
}

}  // namespace

void RegisterControlTypes(std::initializer_list<int> types, const CControlType& row) {
    // Each type gets its own copy of the row. Windows made earlier are not affected by a
    // replacement.
    for (int type : types) Rows()[type] = row;
}

CQMWindow* CreateControl(CQMWindow*, CQMWindow* parent, const CQMRect& rect, const CControlDef& def,
                         int commandTarget, const CControlDefList* defs, int fontSize) {
    if (rect.IsEmpty()) return nullptr;
    const auto found = Rows().find(def.m_type);
    // A row with no maker counts as an unknown type, so registering a default CControlType
    // switches that type off.
    if (found == Rows().end() || !found->second.make) return nullptr;
    const CControlType& row = found->second;
    CControlArgs args = Prepare(parent, rect, def, commandTarget, defs, fontSize);
    // Settled before the maker runs, so that the maker and the common finishing see the same
    // format.
    args.textFormat = FormatOf(row, def, args.textFormat);
    CQMWindow* window = row.make(args);
    // A maker may return null; that skips the finishing and is handed to the caller.
    if (window && row.commonFinishing) Finish(window, args, args.textFormat);
    return window;
}
