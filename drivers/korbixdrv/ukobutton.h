#pragma once
#include <cstdint>

#include "drivers/korbixdrv/ukowindow.h"

class CUKOQMPage;

// A touch button of a keypad page: a rounded box with a gloss, or on the title bar (a frame
// button) a flat box, with a label or a picture, pressed and latched looks. A touch sends
// (id, 1) and its release (id, 0), to the target page first, then the listener window.
class CUKOButton : public CUKOWindow {
public:
    static constexpr int kNoPicture = 0x7FFF;

    CUKOButton(CUKOQM* keypad, const CQMRect& rect, const CQMString& label, CUKOQMPage* target, int commandId, CUKOWindow* listener);
    CUKOButton(CUKOQM* keypad, const CQMRect& rect, int pictureSet, const CQMString& picture, CUKOQMPage* target, int commandId,
               CUKOWindow* listener);

    void Draw(CBroadcastMessageSet& set) override;
    bool OnPenDown(int x, int y) override;
    bool OnPenUp() override;
    virtual void OnPress(bool down);

    // Without regard to case.
    void SetPicture(const CQMString& name, bool redraw);
    CQMString Picture() const { return m_picture; }
    void SetLatched(bool latched, bool redraw);
    bool IsLatched() const { return m_bLatched; }
    bool IsPressed() const { return m_bPressed; }
    CQMString Label() const { return m_label; }
    void SetLabel(const CQMString& label) { m_label = label; }
    int CommandID() const { return m_nCommandID; }
    int FontSize() const { return m_nFontSize; }
    void SetFontSize(int size) { m_nFontSize = size; }
    void SetColours(std::uint32_t background, std::uint32_t text) {
        m_nBackground = background;
        m_nTextColour = text;
    }
    void SetCornerSize(int size) { m_nCornerSize = size; }
    int CornerSize() const { return m_nCornerSize; }
    std::uint32_t Background() const { return m_nBackground; }
    std::uint32_t TextColour() const { return m_nTextColour; }
    int PictureSet() const { return m_nPictureSet; }

private:
    void DrawBox(CBroadcastMessageSet& set) const;

    CUKOQMPage* m_pTarget;
    int m_nCommandID;
    std::uint32_t m_nBackground = 0;
    std::uint32_t m_nTextColour = 0xFFFFFF;
    int m_nCornerSize = 5;
    int m_nFontSize;
    bool m_bLatched = false;
    CQMString m_label;
    CUKOWindow* m_pListener;
    int m_nPictureSet = kNoPicture;
    CQMString m_picture;
    bool m_bPressed = false;
};
