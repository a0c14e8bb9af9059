#pragma once
#include <cstdint>

#include "drivers/pk7drv/pk7window.h"

// A touch button of a remote page: a flat (looks 1 and 4) or rounded box (0 with a gloss) with a
// label and a picture laid out by its layout (2 picture over a label strip, 1 label wrapped, else
// both centred), pressed, latched and disabled looks. A press sends (id, 1), a release inside
// (id, 0), to the target first, then the page.
class CPK7Button : public CPK7Window {
public:
    static constexpr int kDefaultFontSize = 24;
    static constexpr int kNoPicture = 0x7FFF;

    CPK7Button(CPK7BaseWindow* owner, const CQMRect& rect, const CQMString& label, int id, CPK7Window* target, int look, int layout);
    CPK7Button(CPK7BaseWindow* owner, const CQMRect& rect, int pictureSet, const CQMString& picture, int id, CPK7Window* target,
               int look, int layout);

    void Draw(CPK7Stream& stream) override;
    bool OnPenDown(int x, int y) override;
    bool OnPenUp() override;
    bool OnPenMove(int x, int y) override;
    virtual void OnPress(bool down);

    // True when it changed.
    bool SetEnabled(bool enabled, bool redraw);
    void SetLatched(bool latched, bool redraw);
    bool IsLatched() const { return m_bLatched; }
    bool IsPressed() const { return m_bPressed; }
    CQMString Label() const { return m_label; }
    void SetLabel(const CQMString& text) { m_label = text; }
    int FontSize() const { return m_nFontSize; }
    void SetFontSize(int size) { m_nFontSize = size; }
    void SetColors(std::uint32_t background, std::uint32_t text) {
        m_nBackground = background;
        m_nTextColor = text;
    }
    void SetCornerSize(int size) { m_nCornerSize = size; }
    int CornerSize() const { return m_nCornerSize; }
    int CommandID() const { return m_nCommandID; }
    void SetPicture(int pictureSet, const CQMString& picture) {
        m_nPictureSet = pictureSet;
        m_picture = picture;
    }
    int PictureSet() const { return m_nPictureSet; }
    CQMString Picture() const { return m_picture; }
    std::uint32_t Background() const { return m_nBackground; }
    std::uint32_t TextColor() const { return m_nTextColor; }

private:
    void DrawBox(CPK7Stream& stream) const;
    void DrawContent(CPK7Stream& stream) const;

    int m_nLayout;
    int m_nCommandID;
    int m_nLook;
    std::uint32_t m_nBackground = 0;
    std::uint32_t m_nTextColor = 0xFFFFFF;
    int m_nCornerSize = 10;
    int m_nFontSize = kDefaultFontSize;
    bool m_bLatched = false;
    CQMString m_label;
    bool m_bPressed = false;
    bool m_bEnabled = true;
    CPK7Window* m_pTarget;
    int m_nPictureSet;
    CQMString m_picture;
};
