#pragma once
#include "drivers/korbixdrv/ukowindow.h"

// One picture of one of the keypad's resource sets, centred in the window.
class CUKOIconWindow : public CUKOWindow {
public:
    CUKOIconWindow(CUKOQM* keypad, const CQMRect& rect, int resourceSet, const CQMString& name, bool frame = false)
        : CUKOWindow(keypad, rect, frame), m_nResourceSet(resourceSet), m_name(name) {}

    void Draw(CBroadcastMessageSet& set) override;
    // Without regard to case; true when it changed.
    bool SetPicture(const CQMString& name, bool redraw);
    CQMString Picture() const { return m_name; }

    // The set's picture of that name centred in the rectangle; nothing when either is missing.
    static void DrawCentred(CBroadcastMessageSet& set, CUKOQM* keypad, int resourceSet, const CQMString& name, const CQMRect& rect);

private:
    int m_nResourceSet;
    CQMString m_name;
};
