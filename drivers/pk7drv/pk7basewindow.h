#pragma once
#include "drivers/pk7drv/pk7window.h"

// A page of the remote: the window the remote component shows whole (0, 0, 240, 320), known by its
// page id (and, for a page that stands in for another, the id of the page it replaced).
class CPK7BaseWindow : public CPK7Window {
public:
    CPK7BaseWindow(int pageId, int replacedId) : CPK7Window(CQMRect(0, 0, 240, 320)), m_nPageID(pageId), m_nReplacedID(replacedId) {}

    int PageID() const { return m_nPageID; }
    int ReplacedID() const { return m_nReplacedID; }

    // False while what the page draws is not there yet (an answer it waits for).
    virtual bool IsReadyToDraw() { return true; }
    virtual void OnSourceChanged(int) {}
    // The zone's volume while a volume key is held.
    virtual void ShowVolume(int) {}
    // The remote reported a new power state or level.
    virtual void OnRemoteStatus() {}
    // True while the page shows a code pad, whose touches must leave no trace of where they fell.
    virtual bool ShowsCodePad() const { return false; }

private:
    int m_nPageID;
    int m_nReplacedID;
};
