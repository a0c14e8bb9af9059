/*
 * Wraps a CSwitch8Way child and turns its position commands into key records for the server. The
 * constructor fixes the code table and the look; after that SendCommand does the work, for presses
 * and releases alike.
 */
#include "brevant/pages/media/controls/mediakeypadwnd.h"

#include "brevant/core/controldef.h"
#include "brevant/ui/switch8way.h"
#include "brevant/ui/theme.h"
#include "common/serversend.h"

namespace {

// A release arrives as its position plus the offset, so position 4 is let go with id 4 +
// kReleaseOffset.
constexpr int kFirstRelease = CSwitch8Way::kReleaseOffset;
constexpr int kLastRelease = 2 * CSwitch8Way::kReleaseOffset - 1;
constexpr std::int32_t kPressed = 16384;
constexpr std::int32_t kReleased = 32768;

// A style byte of the definition, or the theme's metric where its flag says so.
int StyleValue(const CControlDef& def, std::int8_t byte, std::int32_t themeFlag, int metric) {
    return def.m_flags & themeFlag ? CTheme::CurrentMetric(metric) : byte;
}

}  // namespace

// The code table is indexed by pad position, with the centre key at index 4.
CMediaKeypadWnd::CMediaKeypadWnd(CQMWindow* parent, const CQMRect& rect, int controlID, COLORREF textColor,
                                 COLORREF faceColor, const CControlDef& def, int context)
    : CQMWindow(parent, rect, kKindPlain), m_nContext(context), m_nStyleFlags(def.m_flags), m_nControlID(controlID),
      m_keyCodes{1864, 1865, 1866, 1867, def.m_variant == 1 ? kSelectCode : kEnterCode, 1857, 1856, 1855, 1854} {
    m_nFontSize = StyleValue(def, def.m_fontSize, CControlDef::kThemeFontSize, 2);
    m_nBevelWidth = StyleValue(def, def.m_bevelWidth, CControlDef::kThemeBevel, 1);
    m_nEdgeWidth = StyleValue(def, def.m_edgeWidth, CControlDef::kThemeEdge, 0);
    m_backColor = parent ? parent->GetFaceColor() : 0;
    m_faceColor = faceColor;
    m_pPad = new CSwitch8Way(this, GetClientRect(), textColor, faceColor, 0);
    m_pPad->SetBackColor(m_backColor);  // round: the corners show the page behind
    m_pPad->SetFontSize(m_nFontSize);
    m_pPad->SetBevelWidth(m_nBevelWidth);
    m_pPad->SetEdgeWidth(m_nEdgeWidth);
    // The label tests the same variant as the centre code above; both must change together or the
    // key would say one thing and send another.
    m_pPad->SetText(def.m_variant == 1 ? CQMString("Select", "Keypad") : CQMString("Enter", "Keypad"), 0, 0);
    AddChild(m_pPad);
}

// Until the constructor has made the pad, the stored colour answers.
COLORREF CMediaKeypadWnd::GetFaceColor() const { return m_pPad ? m_pPad->GetFaceColor() : m_faceColor; }

CQMWindow* CMediaKeypadWnd::SendCommand(int id) {
    if (id < 0 || id > kLastRelease) return this;
    const bool release = id >= kFirstRelease;
    const int position = release ? id - kFirstRelease : id;
    // Ids between the last position and the release offset belong to no key.
    if (position >= kPositions) return this;
    const std::int32_t code = m_keyCodes[static_cast<std::size_t>(position)];
    // The two records order their fields differently: the context comes first here and last in the
    // plain one. Without the flag a release sends nothing.
    if (m_nStyleFlags & CControlDef::kPressReleaseMode)
        SendInts(0, kMsgKeyPressRelease, {m_nContext, code, release ? kReleased : kPressed});
    else if (!release)
        SendInts(0, kMsgKey, {m_nControlID, code, m_nContext});
    return this;
}
