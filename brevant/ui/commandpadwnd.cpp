/*
 * Builds a numeric keypad and turns its key commands into messages for the server. The constructor
 * makes the keys under temporary theme values and, in press-and-release mode, renumbers them with
 * a pair of codes each. Key commands arrive in SendCommand, which sends one kMsgKeyCommand per tap
 * or one kMsgKeyEvent per press and release, according to the same definition flag. The
 * renumbering and the ranges tested in SendCommand must therefore stay in step.
 */
#include "brevant/ui/commandpadwnd.h"

#include <algorithm>

#include "brevant/core/controldef.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/theme.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"

namespace {

constexpr int kFirstDigitCode = 1874;
constexpr int kCancelCode = 1845;
constexpr int kCancelEventCode = 1930;
constexpr int kEnterCode = 1868;
constexpr int kFirstPressCode = 1844;
constexpr int kLastPressCode = 1950;
constexpr int kLastReleaseCode = 2057;

// Theme values replaced while the keys take their looks, and put back afterwards.
class ThemeOverride {
public:
    // The initialisers save the current values before the body replaces them. A zero argument
    // leaves its value alone, so a text colour of 0 means no override.
    ThemeOverride(COLORREF textColour, COLORREF faceColour, int edgeWidth, int cornerRadius)
        : m_colour0(CTheme::CurrentColour(0)), m_colour1(CTheme::CurrentColour(1)),
          m_metric0(CTheme::CurrentMetric(0)), m_metric3(CTheme::CurrentMetric(3)) {
        if (!g_pTheme) return;
        if (textColour) g_pTheme->SetColour(1, textColour);
        if (faceColour) g_pTheme->SetColour(0, faceColour);
        if (edgeWidth) g_pTheme->SetMetric(0, edgeWidth);
        if (cornerRadius) g_pTheme->SetMetric(3, cornerRadius);
    }
    ~ThemeOverride() {
        if (!g_pTheme) return;
        g_pTheme->SetColour(0, m_colour0);
        g_pTheme->SetColour(1, m_colour1);
        g_pTheme->SetMetric(0, m_metric0);
        g_pTheme->SetMetric(3, m_metric3);
    }
    // A copy would put the saved values back a second time, perhaps over later changes.
    ThemeOverride(const ThemeOverride&) = delete;
    ThemeOverride& operator=(const ThemeOverride&) = delete;

private:
    COLORREF m_colour0, m_colour1;
    int m_metric0, m_metric3;
};

}  // namespace

CCommandPadWnd::CCommandPadWnd(CQMWindow* parent, const CQMRect& rect, const CControlDef& def, COLORREF textColour,
                               COLORREF faceColour, int edgeWidth, int cornerRadius, int keypadFontSize,
                               int ownerValue)
    : CQMWindow(parent, rect, kKindPlain), m_nControlId(def.m_id), m_nOwnerValue(ownerValue),
      m_nDefFlags(def.m_flags) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    {
        // The inner block ends the override as soon as the keys exist, so the rest of the program
        // never draws with this pad's values.
        ThemeOverride theme(textColour, faceColour, edgeWidth, cornerRadius);
        const CQMString sound = g_pTheme ? g_pTheme->GetPressSoundName() : CQMString("");
        CreateNumericKeypad(GetClientRect(), Spacing(m_width), keypadFontSize, sound, def.m_variant, m_keys);
    }
    if (!IsPressRelease()) return;
    for (CQM3DButton* key : m_keys) {
        if (!key) continue;
        // The code is worked out from the keypad command, so it must be read before the command is
        // cleared. Digit 5 gets 1879 for press and 1986 for release.
        const int code = KeyCode(key->GetCommandId(), true);
        key->SetCommandId(kNoCommand);
        key->SetCommands(code, code + kReleaseOffset);
    }
}

// One fiftieth of the width, kept within 1 to 5: 240 gives 4, 30 gives 1 and 400 gives 5.
int CCommandPadWnd::Spacing(int width) { return std::clamp(width / 50, 1, 5); }

int CCommandPadWnd::KeyCode(int command, bool pressRelease) {
    if (command == kKeypadCancelCommand) return pressRelease ? kCancelEventCode : kCancelCode;
    if (command == kKeypadEnterCommand) return kEnterCode;
    if (command >= kKeypadDigitCommand && command <= kKeypadDigitCommand + 9)
        return kFirstDigitCode + command - kKeypadDigitCommand;
    return 0;
}

bool CCommandPadWnd::IsPressRelease() const { return (m_nDefFlags & CControlDef::kPressReleaseMode) != 0; }

void CCommandPadWnd::Send(std::int16_t message, int a, int b, int c) const {
    CQMServer* server = GetServer();
    if (!server) return;
    CQMMSG record(0, message, 0, 1);
    record.PutInt(a);
    record.PutInt(b);
    record.PutInt(c);
    server->Send(&record);
}

CQMWindow* CCommandPadWnd::SendCommand(int command) {
    if (!IsPressRelease()) {
        if (const int code = KeyCode(command, false)) Send(kMsgKeyCommand, m_nControlId, code, m_nOwnerValue);
        return this;
    }
    int state = -1;
    // The two ranges adjoin: presses are 1844 to 1950, and adding 107 gives releases 1951 to 2057.
    // A release of 1986 is sent as key 1879 with kReleaseState, so both events name the same key.
    // A command outside both ranges goes out unchanged with state -1.
    if (command >= kFirstPressCode && command <= kLastPressCode) {
        state = kPressState;
    } else if (command > kLastPressCode && command <= kLastReleaseCode) {
        state = kReleaseState;
        command -= kReleaseOffset;
    }
    Send(kMsgKeyEvent, m_nOwnerValue, command, state);
    return this;
}
