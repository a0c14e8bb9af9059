/*
 * Shows one field of a schedule entry as a label over two arrow buttons that fill the row. An
 * arrow's command reaches OnCommand, which has the model change the day, and Update then fetches
 * the new text from the model. The stepper holds no value of its own, so a change made elsewhere
 * shows only after another Update.
 */
#include "brevant/pages/control/climate/hvacfieldstepper.h"

#include "brevant/pages/control/climate/tstat.h"
#include "brevant/ui/buttonstrip.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"

namespace {

constexpr int kIconMetric = 44;
// A square of the font size at the button's left (3) or right (2) end, centred down.
constexpr int kIconAtLeft = 3;
constexpr int kIconAtRight = 2;
// The repeat of the set-point arrows.
constexpr int kRepeatFirstMs = 300;
constexpr int kRepeatFastestMs = 50;
constexpr int kSpeedUpDelayMs = 400;
constexpr int kSpeedUpMs = 1000;

}  // namespace

CHVACFieldStepper::CHVACFieldStepper(CQMWindow* parent, const CQMRect& rect, CThermostat* model, int fieldCode,
                                     int entry)
    : CQMWindow(parent, rect, kKindPlain), m_nFieldCode(fieldCode), m_nEntry(entry), m_pModel(model) {
    auto* strip = new CButtonStrip(this, GetClientRect(), 2, kButtonStyle);
    AddChild(strip);
    m_pStrip = strip;
    const int iconSize = CTheme::CurrentMetric(kIconMetric);
    const struct {
        int command;
        const char* icon;
        int layout;
    } halves[] = {{kCmdLeft, "MAIN\\96PT\\TRANSPORT\\LEFT", kIconAtLeft},
                  {kCmdRight, "MAIN\\96PT\\TRANSPORT\\RIGHT", kIconAtRight}};
    for (int i = 0; i < 2; ++i) {
        CQM3DButton* arrow = strip->AddButton(i, 2, halves[i].command, CQMString(halves[i].icon), halves[i].layout, CQMString(""));
        arrow->SetFontSize(iconSize);
        // Makes this window the arrows' owner, whose OnCommand does the stepping.
        arrow->SetOwner(this);
        arrow->SetAutoRepeat(1);
        arrow->SetRepeatRate(kRepeatFirstMs, kRepeatFastestMs, kSpeedUpDelayMs, kSpeedUpMs);
    }

    int fontSize = CTheme::CurrentMetric(2);
    COLORREF colour = CTheme::CurrentColour(1);
    const bool temperature = fieldCode == CThermostat::kFieldSetPoint1 || fieldCode == CThermostat::kFieldSetPoint2;
    // The two set-point field codes serve as set-point type ids too. Without a model, or when it
    // has no such set point, the theme's font size and colour stay.
    if (const CHVACSetPoint* setPoint = temperature && model ? model->GetSetPoint(fieldCode) : nullptr) {
        // Three quarters of the row's height: a row 40 high gets a font size of 30.
        fontSize = m_height * 75 / 100;
        colour = CTheme::CurrentColour(setPoint->GetControlColour());
    }
    // Created after the strip, since the label has to lie over the arrows.
    m_pValue = CreateLabelAligned(GetClientRect(), CQMString(""), fontSize, 1);
    m_pValue->SetTextColor(colour);
}

void CHVACFieldStepper::SetDay(CHVACScheduleDay* day) {
    // Handing over the same day does nothing; edits inside it need Update. A null day on a new
    // stepper also ends here, leaving the label empty.
    if (day == m_pDay) return;
    const bool held = m_pDay != nullptr;
    m_pDay = day;
    Update(held ? 1 : 0);
}

void CHVACFieldStepper::Update(int redraw) {
    const CQMString text = m_pModel ? m_pModel->FormatEntryField(m_pDay, m_nEntry, m_nFieldCode) : CQMString("");
    m_pValue->SetText(text, 0, 0);
    // The label lies over the arrows: the row is painted again under it.
    if (redraw) Invalidate();
}

CQMWindow* CHVACFieldStepper::SendCommand(int id) {
    OnCommand(id, 1);
    return this;
}

int CHVACFieldStepper::OnCommand(int id, int count) {
    // A count of 3 steps the field by 3 on the right arrow and by -3 on the left. The text is
    // fetched again only when the model reports that the step changed something.
    if ((id == kCmdRight || id == kCmdLeft) && m_pModel &&
        m_pModel->StepEntryField(m_pDay, m_nEntry, m_nFieldCode, id == kCmdRight ? count : -count))
        Update(1);
    return 1;
}
