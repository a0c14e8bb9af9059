#pragma once
#include "drivers/korbixdrv/ukoserverclient.h"
#include "drivers/korbixdrv/ukowindow.h"

// A keypad source's keys on the keypad, laid out as the core sends them (a 4725 of kind 1) once
// asked with 4720 and 4634.
class CUKOAudioKeypadView : public CUKOWindow, public CUKOSocketSink {
public:
    CUKOAudioKeypadView(CUKOQM* keypad, const CQMRect& rect, int componentId, CUKOServerClient* client);
    void OnRecord(CQMMSG* record) override;
};
