// The screen saver's clock strip: the clock button with the date and time, and Back, Next and
// Pause when the panel settings show the slide controls.
#include "brevant/core/panelsettings.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/frame/screensaver.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/ui/fadefacebutton.h"
#include "common/localstring.h"
#include "common/qmtime.h"

namespace {

constexpr int kButtonFontSize = 18;
constexpr COLORREF kClockFace = 0x960000;
constexpr COLORREF kPauseFace = 0x6464;
constexpr COLORREF kStepFace = 0x9600;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr int kNewMessagesIconOption = 4;

// The button's place: its slot of the strip less a pixel at either side.
CQMRect Inset(CQMRect slot) { return {slot.x + 1, slot.y, slot.width - 2, slot.height}; }

}  // namespace

CQMString CScreenSaver::ClockText(const platform::SystemTime& t) {
    const int hour = t.wHour % 12 == 0 ? 12 : t.wHour % 12;
    CQMString day = DayOfWeekName((t.wDayOfWeek + 6) % 7);
    CQMString month = MonthName(t.wMonth);
    CQMString text;
    text.Format(u"%s, %s %d, %d  %d:%02d %s", static_cast<const char16_t*>(day), static_cast<const char16_t*>(month),
                t.wDay, t.wYear, hour, t.wMinute, t.wHour >= 12 ? u"PM" : u"AM");
    return text;
}

CFadeFaceButton* CScreenSaver::MakeButton(const CQMRect& rect, int command, const CQMString& text, COLORREF face,
                                          COLORREF textColour) {
    auto* button = new CFadeFaceButton(this, rect, command);
    AddChild(button);
    button->SetFaceColor(face);
    button->SetText(text, 0, 0);
    button->SetFontSize(kButtonFontSize);
    button->SetTextColor(textColour);
    return button;
}

void CScreenSaver::BuildButtons() {
    CQMRect strip = GetStripRect();
    if (m_pMainWnd->GetPanelSettings()->m_bSlideControls) {
        struct Control {
            int index;
            const char* key;
            int command;
            COLORREF face;
        };
        // From the right end of the strip leftwards.
        for (const Control& c : {Control{kPauseButton, "Pause", kCommandPause, kPauseFace},
                                 Control{kNextButton, "Next", kCommandNext, kStepFace},
                                 Control{kBackButton, "Back", kCommandBack, kStepFace}}) {
            m_buttons[c.index] = MakeButton(Inset(strip.BreakOffRight(kControlWidth, 0)), c.command,
                                            LoadLocalString(c.key, "Screen Saver", 0), c.face, ScaleColor(2.0, c.face));
        }
        if (m_bPaused) m_buttons[kPauseButton]->SetSelected(1, 0, 0);
    }
    m_buttons[kClockButton] =
        MakeButton(Inset(strip), kCommandNext, ClockText(platform::LocalTime()), kClockFace, kWhite);
    if (m_pMainWnd->GetNewMessageCount() > 0)
        m_buttons[kClockButton]->SetIcon(CQMString("I_MESSAGESNEW"), kNewMessagesIconOption);
}

void CScreenSaver::RemoveButtons() {
    for (CFadeFaceButton*& button : m_buttons) {
        if (!button) continue;
        RemoveChild(button);
        delete button;
        button = nullptr;
    }
}

// The buttons' commands end here: the strip is the top of its own chain.
CQMWindow* CScreenSaver::SendCommand(int id) {
    switch (id) {
        case kCommandNext:
        case kCommandBack:
            if (!m_bWaiting) RequestPicture(id == kCommandNext ? 1 : -1);
            break;
        case kCommandPause:
            m_bPaused = !m_bPaused;
            if (m_buttons[kPauseButton]) m_buttons[kPauseButton]->Select(m_bPaused);
            break;
        default: break;
    }
    return this;
}
