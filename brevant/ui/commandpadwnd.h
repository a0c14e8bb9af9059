#pragma once
#include <cstdint>

#include "brevant/ui/qmwindow.h"
#include "common/qmtypes.h"

class CControlDef;

// The numeric keypad of controller layouts: its keys send key codes for a device to the
// controller, either one command per tap or press and release events.
class CCommandPadWnd : public CQMWindow {
public:
    static constexpr std::int16_t kMsgKeyCommand = 4632;
    static constexpr std::int16_t kMsgKeyEvent = 4642;
    static constexpr int kPressState = 0x4000;
    static constexpr int kReleaseState = 0x8000;
    // A key's release code is its press code plus this.
    static constexpr int kReleaseOffset = 107;

    // Zero overrides keep the theme's value.
    CCommandPadWnd(CQMWindow* parent, const CQMRect& rect, const CControlDef& def, COLORREF textColour,
                   COLORREF faceColour, int edgeWidth, int cornerRadius, int keypadFontSize, int ownerValue);

    // The device key code of a keypad command; 0 for any other command.
    static int KeyCode(int command, bool pressRelease);
    // The gap between the keys of a pad this wide.
    static int Spacing(int width);

    CQM3DButton* GetKey(int index) const { return m_keys[index]; }

    // The keys' commands end here.
    CQMWindow* SendCommand(int command) override;

private:
    bool IsPressRelease() const;
    void Send(std::int16_t message, int a, int b, int c) const;

    int m_nControlId;
    int m_nOwnerValue;
    std::int32_t m_nDefFlags;
    CQM3DButton* m_keys[kKeypadKeys] = {};
};
