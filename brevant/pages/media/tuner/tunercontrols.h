#pragma once
#include "brevant/core/sink.h"
#include "brevant/ui/qmwindow.h"

class CAudioZoneData;
class CQM3DButton;

// The tuner's keypad and its arrow columns (Tune, Seek and, with the HD capability, HD Ch.). It
// handles no command of its own: the buttons' commands go up to the tuner page, which hands them
// to the display.
class CTunerControls : public CQMWindow, public CObjectSink {
public:
    static constexpr int kMaxKeypadHeight = 380;
    static constexpr int kMaxBlockHeight = 250;

    CTunerControls(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone);
    ~CTunerControls() override;

    int NotifyState(int, int, void*) override { return 1; }
    int NotifyState(int, int) override { return 1; }

    // Null where the capabilities leave it out.
    CQM3DButton* GetKey(int index) const { return m_keys[index]; }
    CQM3DButton* GetArrow(int command) const;

private:
    // An arrow pair with its caption between them; answers the up arrow.
    CQM3DButton* AddColumn(const CQMRect& column, int upCommand, int downCommand, const CQMString& caption,
                           int iconOption, bool style4);

    CAudioZoneData* m_pZone;
    CQM3DButton* m_keys[kKeypadKeys] = {};
};
