#pragma once
#include "drivers/korbixdrv/ukobutton.h"

class CControlDef;
struct LayoutButtonFace;

// A button of a controller layout on a keypad: a transport picture or a caption, an
// audio-interface picture, or a television channel. While the keypad's zone plays a source with
// an interface, its touch becomes the zone's event, a universal code or a channel record.
class CUKOAudioButton : public CUKOButton {
public:
    CUKOAudioButton(CUKOQM* keypad, const CQMRect& rect, int sourceDeviceId, const CControlDef& def);

    void OnPress(bool down) override;

private:
    CUKOAudioButton(CUKOQM* keypad, const CQMRect& rect, int sourceDeviceId, const CControlDef& def, const LayoutButtonFace& face);

    int m_nType;
    int m_nControlID;
    int m_nFlags;
    int m_nUniversalCode;
    int m_nSourceDeviceID;
};
