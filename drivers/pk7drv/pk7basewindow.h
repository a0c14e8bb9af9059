#pragma once
#include "drivers/pk7drv/pk7window.h"

// A page of the remote: the window the remote component shows whole (0, 0, 240, 320), known by its
// page id (and, for a page that stands in for another, the id of the page it replaced). It is its
// own owner; its windows reach the device, the bars, the title and the soft keys through it.
class CPK7BaseWindow : public CPK7Window {
public:
    static constexpr int kBarHeight = 22;

    CPK7BaseWindow(CPK7Device* device, int pageId, int replacedId)
        : CPK7Window(this, CQMRect(0, 0, 240, 320)), m_pDevice(device), m_nPageID(pageId), m_nReplacedID(replacedId) {}

    CPK7Device* PageDevice() const { return m_pDevice; }
    int PageID() const { return m_nPageID; }
    int ReplacedID() const { return m_nReplacedID; }

    // False while what the page draws is not there yet (an answer it waits for, the volume bar).
    virtual bool IsReadyToDraw() { return true; }
    virtual void OnSourceChanged(int) {}
    // The zone's volume while a volume key is held.
    virtual void ShowVolume(int) {}
    // The remote reported a new power state or level.
    virtual void OnRemoteStatus() {}
    // True while the page shows a code pad, whose touches must leave no trace of where they fell.
    virtual bool ShowsCodePad() const { return false; }

    // The bars' strips: the top one and the bottom 22 pixels.
    virtual CQMRect TopBarRect() const { return CQMRect(0, 0, 240, kBarHeight); }
    virtual CQMRect BottomBarRect() const { return CQMRect(0, Rect().height - kBarHeight, Rect().width, kBarHeight); }
    // A top-bar window asked to be drawn again.
    virtual void MarkTopBar() { m_bTopBarDirty = true; }
    bool TopBarDirty() const { return m_bTopBarDirty; }
    // Upper-cased; true when it changed.
    virtual bool SetTitleText(const CQMString& text);
    CQMString TitleText() const { return m_title; }
    virtual void SetSoftKeys(const CQMString& left, const CQMString& right, bool redraw);
    CQMString SoftKey(int side) const { return side == 0 ? m_softLeft : m_softRight; }
    // The pressed look of a part of the bottom bar.
    virtual void FlashSoftKey(int) {}
    virtual void SetBarMode(int mode) { m_nBarMode = mode; }
    int BarMode() const { return m_nBarMode; }

private:
    CPK7Device* m_pDevice;
    int m_nPageID;
    int m_nReplacedID;
    CQMString m_title;
    CQMString m_softLeft;
    CQMString m_softRight;
    int m_nBarMode = 0;
    bool m_bTopBarDirty = false;
};
