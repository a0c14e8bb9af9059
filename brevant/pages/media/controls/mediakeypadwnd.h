#pragma once
#include <array>
#include <cstdint>

#include "brevant/ui/qmwindow.h"

class CControlDef;
class CSwitch8Way;

// Layout control 153: a round direction pad with its centre key that sends the device's
// direction and Enter (or Select) key codes, as a press or, with style flag 0x10, as a press and
// a release. Records carry sender 0 and the layout host's context.
class CMediaKeypadWnd : public CQMWindow {
public:
    static constexpr std::int16_t kMsgKey = 4632;
    static constexpr std::int16_t kMsgKeyPressRelease = 4642;
    static constexpr int kPositions = 9;
    static constexpr int kCentre = 4;
    static constexpr int kEnterCode = 1868;
    static constexpr int kSelectCode = 1899;

    CMediaKeypadWnd(CQMWindow* parent, const CQMRect& rect, int controlID, COLORREF textColor, COLORREF faceColor,
                    const CControlDef& def, int context);

    CQMWindow* SendCommand(int id) override;
    COLORREF GetFaceColor() const override;

    int GetKeyCode(int position) const { return m_keyCodes[static_cast<std::size_t>(position)]; }
    CSwitch8Way* GetPad() const { return m_pPad; }

private:
    int m_nContext;
    int m_nStyleFlags;
    int m_nControlID;
    std::array<int, kPositions> m_keyCodes;
    CSwitch8Way* m_pPad = nullptr;  // a child
};
