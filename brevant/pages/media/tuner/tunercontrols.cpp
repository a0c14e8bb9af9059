/*
 * Lays out the tuner's arrow columns in the left half and its keypad in the right half, choosing
 * both from the capability bits in the zone's source word. All of it happens once, in the
 * constructor; later notices from the zone change nothing.
 */
#include "brevant/pages/media/tuner/tunercontrols.h"

#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/tuner/tunerdisplay.h"
#include "brevant/pages/media/tuner/tunerkind.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/theme.h"
#include "common/localstring.h"

namespace {

constexpr std::uint32_t kButtonStyle4 = 0x4;
constexpr int kStyleMetricBit = 0x8;
const char16_t* const kUpIcon = u"MAIN\\96PT\\TRANSPORT\\UP";
const char16_t* const kDownIcon = u"MAIN\\96PT\\TRANSPORT\\DOWN";

}  // namespace

CTunerControls::CTunerControls(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone)
    : CQMWindow(parent, rect, kKindPlain), m_pZone(zone) {
    if (m_pZone) m_pZone->AddSink(this);
    // Without a zone the word is 0, which gives the keypad with the Tune and Seek columns and no
    // HD column.
    const int word = m_pZone ? m_pZone->GetSourceWord() : 0;
    const int gap = CTheme::CurrentMetric(39);
    const int font = CTheme::CurrentMetric(2);
    const bool style4 = (CTheme::CurrentMetric(27) & kStyleMetricBit) != 0;
    const bool hdArrows = (word & tuner::kHDArrows) != 0;

    CQMRect keypad = GetClientRect();
    const int w = keypad.width;
    CQMRect block = keypad.BreakOffLeft(w / 2, 0);
    keypad.CenterDownTo(w / 3, kMaxKeypadHeight);
    const int columns = hdArrows ? 3 : 2;
    // Three columns get a third of the width and two get a quarter: of 900, that is 300 or 225.
    block.CenterDownTo(hdArrows ? w / 3 : w / 4, kMaxBlockHeight);
    block.Inset(gap, 0);
    auto column = [&](int i) { return block.CreateXSection(i, columns, gap); };
    auto caption = [](const char* key) { return LoadLocalString(key, "Media", 1); };

    // The single column sits in place 1 and carries the seek commands under the caption "Tune".
    // The early return leaves the keypad unmade, so GetKey answers null for its keys.
    if (word & tuner::kSeekOnly) {
        AddColumn(column(1), CTunerDisplay::kSeekUpCommand, CTunerDisplay::kSeekDownCommand, caption("Tune"), 0,
                  style4);
        return;
    }
    CreateNumericKeypad(keypad, gap, font, CQMString("bleep10.wav"), (word & tuner::kHD) ? 1 : 0, m_keys);
    if (style4)
        for (CQM3DButton* key : m_keys)
            if (key) key->SetStyle(kButtonStyle4, 1);
    AddColumn(column(1), CTunerDisplay::kSeekUpCommand, CTunerDisplay::kSeekDownCommand, caption("Seek"), 0x11,
              style4);
    CQM3DButton* up = AddColumn(column(0), CTunerDisplay::kTuneUpArrow, CTunerDisplay::kTuneDownArrow,
                                caption("Tune"), 0x11, style4);
    up->SetCommands(CTunerDisplay::kTuneUpPress, CTunerDisplay::kTuneRelease);
    // AddColumn answers the up arrow only, so the down arrow is looked up by the command it was
    // just made with. Both share one release command.
    GetArrow(CTunerDisplay::kTuneDownArrow)->SetCommands(CTunerDisplay::kTuneDownPress, CTunerDisplay::kTuneRelease);
    if (hdArrows)
        AddColumn(column(2), CTunerDisplay::kSubChannelUp, CTunerDisplay::kSubChannelDown, CQMString("HD Ch."), 0x11,
                  style4);
}

CTunerControls::~CTunerControls() {
    if (m_pZone) m_pZone->RemoveSink(this);
}

CQM3DButton* CTunerControls::AddColumn(const CQMRect& column, int upCommand, int downCommand,
                                       const CQMString& caption, int iconOption, bool style4) {
    const int font = CTheme::CurrentMetric(2);
    // The arrows share what the caption's line leaves: height 250 and font 20 give 115 each and 20
    // for the label. An odd pixel goes to the label, as 251 leaves it 21.
    const int arrow = (column.height - font) / 2;
    CQM3DButton* up = AddIconButton({column.x, column.y, column.width, arrow}, upCommand, kUpIcon, 1);
    CQM3DButton* down = AddIconButton({column.x, column.Bottom() - arrow + 1, column.width, arrow}, downCommand,
                                      kDownIcon, 1);
    for (CQM3DButton* button : {up, down}) {
        button->SetIcon(button->GetIconName(), iconOption);
        if (style4) button->SetStyle(kButtonStyle4, 1);
    }
    CreateLabelAligned({column.x, column.y + arrow, column.width, column.height - 2 * arrow}, caption, font, 1);
    return up;
}

// Searches the direct children and skips buttons without an icon. Null if the column was not made,
// as for the sub-channel arrows without the HD bit.
CQM3DButton* CTunerControls::GetArrow(int command) const {
    for (CQMWindow* child = GetFirstChild(); child; child = child->GetNextSibling())
        if (auto* button = dynamic_cast<CQM3DButton*>(child))
            if (button->GetCommandId() == command && !button->GetIconName().IsEmpty()) return button;
    return nullptr;
}
