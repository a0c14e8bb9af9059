#pragma once
#include "drivers/pk7drv/pk7basewindow.h"

// The media page (page 1): the window of the current zone's active source, titled with its
// name: the music player, the tuner, the source's layout pages or its keypad. It is built again
// whenever the active source changes.
class CPK7MediaPage : public CPK7BaseWindow {
public:
    CPK7MediaPage(CPK7Device* device, const CQMRect& rect, int previousPageId);

    void BuildContent();
    void OnSourceChanged(int activeSourceId) override;
    // Only while the remote has a zone.
    bool OnCommand(int id, int value) override;

    int BuiltSourceID() const { return m_nActiveSourceID; }

private:
    int m_nActiveSourceID = 0x7FFF;
};
