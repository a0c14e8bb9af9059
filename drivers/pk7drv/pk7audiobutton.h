#pragma once
#include "drivers/pk7drv/pk7button.h"
#include "varkel/runtime/qmtimer.h"

class CControlDef;
class CPK7PopupContainer;

// A button of a controller layout: a transport picture or a caption, an audio-interface picture,
// a television channel, or a toggle that follows the state the audio server keeps. Its touch
// becomes the zone's event, a universal code, a channel record or a new toggle state.
class CPK7AudioButton : public CPK7Button {
public:
    CPK7AudioButton(CPK7BaseWindow* owner, CPK7PopupContainer* popups, const CQMRect& rect, int sourceDeviceId, const CControlDef& def);

    void OnPress(bool down) override;
    void Tick() override;

private:
    int m_nType;
    int m_nControlID;
    int m_nFlags;
    int m_nUniversalCode;
    int m_nSourceDeviceID;
    CQMTimer m_timer;
};
