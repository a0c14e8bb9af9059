#pragma once
#include <cstdint>

#include "common/qmstring.h"

// One row of a remote's or a keypad's list: its text and picture, and which of the list's row
// actions it offers (bit i: action i); the list owns it.
class CDrawnListItem {
public:
    CDrawnListItem(const CQMString& text, int pictureSet, const CQMString& picture)
        : m_text(text), m_nPictureSet(pictureSet), m_picture(picture) {}
    virtual ~CDrawnListItem() = default;

    virtual CQMString Text() const { return m_text; }
    int PictureSet() const { return m_nPictureSet; }
    CQMString Picture() const { return m_picture; }
    std::uint8_t ActionMask() const { return m_nActionMask; }
    void SetActionMask(std::uint8_t mask) { m_nActionMask = mask; }

private:
    CQMString m_text;
    int m_nPictureSet;
    CQMString m_picture;
    std::uint8_t m_nActionMask = 255;
};
