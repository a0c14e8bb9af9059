/*
 * Builds a keypad and turns its commands into a code for one mode of the partition. Key commands
 * land in SendCommand, which restarts the inactivity clock and then adds a digit, submits or
 * closes. Submit hands the digits to the partition as text and closes only if SendArmCommand
 * reports success. OnIdle closes once the clock has run out.
 */
#include "brevant/pages/security/securitycodeentry.h"

#include <algorithm>

#include "brevant/pages/security/securitypartition.h"
#include "brevant/ui/fontfitter.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/theme.h"
#include "common/tickdifference.h"

namespace {

constexpr int kMaxWidth = 350;
constexpr int kMaxFontMetric = 4;
constexpr int kCancel = 0x2;
constexpr int kEnter = 0x1;
constexpr int kCancelKey = 9;
constexpr int kEnterKey = 11;

}  // namespace

CSecurityCodeEntry::CSecurityCodeEntry(CQMWindow* parent, const CQMRect& rect, CSecurityPartition* partition,
                                       int modeIndex)
    : CQMWindow(parent, rect, kKindPlain), m_dwInputStamp(platform::TickCount()), m_pPartition(partition),
      m_nModeIndex(modeIndex) {
    // An unknown mode leaves the length at 0, which adds the Enter key and turns off sending by
    // digit count.
    if (const CSecurityMode* mode = m_pPartition->GetMode(modeIndex)) m_nCodeLength = mode->codeLength;
    CQMRect area = GetClientRect();
    area.CenterDownTo(kMaxWidth, area.height);
    // An area 350 wide gets an inset of 35 and a gap of 7 between keys.
    const int inset = area.width / 10;
    area.Inset(inset, inset);
    const CQMString sound = g_pTheme ? g_pTheme->GetPressSoundName() : CQMString("");
    CreateNumericKeypad(area, inset / 5, area.height / 6, sound, m_nCodeLength == 0 ? kCancel | kEnter : kCancel,
                        m_keys);
    CFontFitter fitter(this);
    for (int key : {kCancelKey, kEnterKey})
        if (m_keys[key]) fitter.AddWindow(m_keys[key]);
    fitter.Apply(CTheme::CurrentMetric(kMaxFontMetric));
}

// The keys report here.
CQMWindow* CSecurityCodeEntry::SendCommand(int id) {
    m_dwInputStamp = platform::TickCount();
    if (id >= kKeypadDigitCommand && id <= kKeypadDigitCommand + 9) {
        m_digits.Add(id - kKeypadDigitCommand);  // digits beyond the 32nd are dropped
        if (m_nCodeLength != 0 && m_digits.Count() >= m_nCodeLength) Submit();
    } else if (id == kKeypadEnterCommand) {
        Submit();
    } else if (id == kKeypadCancelCommand) {
        Close();
    }
    return this;
}

// Disarming without digits sends nothing; the entry stays open for the code.
void CSecurityCodeEntry::Submit() {
    CQMString code = m_digits.Text();
    const bool sent = m_pPartition->SendArmCommand(m_nModeIndex, code);
    WipeText(code);
    if (sent) Close();
}

// The parent deletes the entry on the command: nothing of it is touched afterwards.
void CSecurityCodeEntry::Close() {
    m_digits.Wipe();
    CQMWindow::SendCommand(kCloseCommand);
}

int CSecurityCodeEntry::OnIdle(int busy) {
    if (TicksSince(m_dwInputStamp) > kInactivityMs) {
        Close();
        // Close may have ended this object's life, so the base class's OnIdle must not run after
        // it.
        return -1;
    }
    return CQMWindow::OnIdle(busy);
}
