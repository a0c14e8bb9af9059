/*
 * Ties the numeric control types of a layout definition to functions that build the matching
 * window. RegisterMediaControls hands the makers to the control factory; when a layout is built,
 * the chosen maker gets a CControlArgs, picks out the fields its window takes and returns a new
 * object. No maker attaches that object to the parent, so this is left to whoever asked for the
 * control.
 */
#include "brevant/pages/media/controls/mediacontrols.h"

#include <cstdint>

#include "brevant/pages/media/controls/alogobutton.h"
#include "brevant/pages/media/controls/amode.h"
#include "brevant/pages/media/controls/audiotextview.h"
#include "brevant/pages/media/controls/layoutcommandbutton.h"
#include "brevant/pages/media/controls/layouttogglebutton.h"
#include "brevant/pages/media/controls/mediakeypadwnd.h"
#include "brevant/pages/media/movies/movielibrarypage.h"
#include "brevant/pages/media/controls/volumewnd.h"
#include "brevant/ui/controlfactory.h"

namespace {

using Format = CControlType::Format;

// The second style byte: from 2 on it asks for the caption (and, on buttons, the look).
bool CaptionAsked(const CControlDef& def) { return def.m_textFormat >= 2; }

// Keeps the low byte as an unsigned number: a variant of -1 becomes 255, so a key is in the range
// 0 to 255.
int ModeKey(const CControlDef& def) { return static_cast<std::uint8_t>(def.m_variant); }

CQMWindow* MakeVolumeWnd(CControlArgs& a) {
    return new CVolumeWnd(a.parent, a.rect, a.def.m_variant, a.caption, a.fontSize, a.textColor, a.faceColor,
                          a.def.m_id);
}

CQMWindow* MakeModeWnd(CControlArgs& a) {
    return new CAudioModeWnd(a.parent, a.rect, ModeKey(a.def), a.caption, a.fontSize, a.textColor, a.faceColor,
                             a.def.m_id, a.def.m_type);
}

// Drawn on a keypad it overlaps, the button takes the keypad's cut-out look.
CQMWindow* MakeCommandButton(CControlArgs& a) {
    const CControlDef& d = a.def;
    // The keypad is looked for among the layout's definitions, not among windows, so the order in
    // which the controls are created does not matter.
    const bool overlay = FindGroupFor(a.defs, d) != nullptr;
    // Both kinds take the same arguments and are held by their common base, so caption and style
    // are set in one place below.
    CQM3DButton* button;
    if (overlay)
        button = new CLayoutOverlayButton(a.parent, a.rect, d.m_variant, a.caption, a.fontSize, a.textColor,
                                          a.faceColor, d.m_text2, d.m_flags, d.m_value, d.m_id, a.commandTarget);
    else
        button = new CLayoutCommandButton(a.parent, a.rect, d.m_variant, a.caption, a.fontSize, a.textColor,
                                          a.faceColor, d.m_text2, d.m_flags, d.m_value, d.m_id, a.commandTarget);
    // With a text format of 1 a plain button skips this block, while an overlay button still gets
    // its caption and style 1.
    if (overlay || CaptionAsked(d)) {
        button->SetText(a.caption, 0, 0);
        button->SetStyle(static_cast<std::uint8_t>(d.m_textFormat), 1);
    }
    return button;
}

CQMWindow* MakeToggleButton(CControlArgs& a) {
    const CControlDef& d = a.def;
    auto* button = new CLayoutToggleButton(a.parent, a.rect, d.m_variant, a.caption, a.fontSize, a.textColor,
                                           a.faceColor, d.m_id, a.commandTarget);
    // Below 2 neither call is made, and the button keeps the look its constructor gave it.
    if (CaptionAsked(d)) {
        button->SetText(a.caption, 0, 0);
        button->SetIcon(d.m_text2, -1);
    }
    return button;
}

CQMWindow* MakeKeypad(CControlArgs& a) {
    return new CMediaKeypadWnd(a.parent, a.rect, a.def.m_id, a.textColor, a.faceColor, a.def, a.commandTarget);
}

// The size value is the low byte of the variant; type 148 shows covers, 146 text rows.
CQMWindow* MakeMovieLibrary(CControlArgs& a) {
    // Any type but 148 ends in text mode, so a further type registered with this maker would show
    // text rows until it is named here.
    const int mode = a.def.m_type == 148 ? CMovieLibraryPage::kCoverMode : CMovieLibraryPage::kTextMode;
    return new CMovieLibraryPage(a.parent, a.rect, a.def.m_id, ModeKey(a.def), mode);
}

// The face colour as the definition holds it: the theme's choice is not the logo's background.
CQMWindow* MakeLogoButton(CControlArgs& a) {
    return new CAudioLogoButton(a.parent, a.rect, a.caption, a.fontSize, a.def.m_faceColor, a.def.m_id,
                                a.commandTarget);
}

CQMWindow* MakeTextView(CControlArgs& a) { return new CAudioTextView(a.parent, a.def.m_id, a.rect, a.fontSize); }

}  // namespace

// The numbers are the type values stored in the definitions. Just 124 and 125 ask for the centred
// format; the others leave the format at its default.
void RegisterMediaControls() {
    RegisterControlTypes({124}, {MakeCommandButton, Format::kCentred});
    RegisterControlTypes({125}, {MakeToggleButton, Format::kCentred});
    // Two types share one maker, which reads the type again to tell them apart.
    RegisterControlTypes({146, 148}, {MakeMovieLibrary});
    RegisterControlTypes({151}, {MakeVolumeWnd});
    RegisterControlTypes({152}, {MakeModeWnd});
    RegisterControlTypes({153}, {MakeKeypad});
    RegisterControlTypes({160}, {MakeLogoButton});
    RegisterControlTypes({161}, {MakeTextView});
}
