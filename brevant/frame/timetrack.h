#pragma once
#include <memory>

#include "brevant/ui/textentry.h"
#include "common/qmrect.h"
#include "common/qmtypes.h"

class CDIBDC;
class CQMDC;

// A labelled track of a time line's label column: a framed gradient box with its name (kind 0),
// or a text over its parent's box (other kinds; kind 2 with a colour chip under it).
class CTimeTrack {
public:
    static constexpr int kBox = 0;
    static constexpr int kText = 1;
    static constexpr int kChip = 2;

    // valueColour 0: no tint; fontSize below 1: the label font.
    CTimeTrack(const CQMString& name, COLORREF valueColour, const CQMRect& rect, int kind, int fontSize,
               COLORREF textColour, CTimeTrack* parent);
    virtual ~CTimeTrack();

    const CTextEntry& GetEntry() const { return m_entry; }
    const CQMRect& GetRect() const { return m_rect; }
    int GetKind() const { return m_nKind; }
    COLORREF GetValueColour() const { return static_cast<COLORREF>(m_entry.GetValue()); }
    CDIBDC* GetBoxImage() const { return m_pBox.get(); }

    // At its rectangle moved up by the scroll offset; face is the view's face colour.
    void Draw(CQMDC* dc, int scrollOffset, COLORREF face);

private:
    void BuildBox(COLORREF face);
    void DrawName(CQMDC* dc, const CQMRect& rect) const;

    CTextEntry m_entry;
    CTimeTrack* m_pParent;
    CQMRect m_rect;
    int m_nFontSize;
    COLORREF m_textColour;
    std::unique_ptr<CDIBDC> m_pBox;
    int m_nKind;
};
