#pragma once
#include <cstdint>
#include <memory>

#include "brevant/core/qmarray.h"
#include "common/qmrect.h"
#include "common/qmstring.h"

class CNavLinear;
class CQM3DButton;
class CQMDC;

// One row of a list window: its place in the list, the owner's datum (not owned), which row
// buttons it shows, its highlight level and its vertical extent in content coordinates.
class CListItem : public CQMArrayItem {
public:
    explicit CListItem(int index) : CListItem(index, nullptr) {}
    CListItem(int index, void* data) : index(index), data(data), top(index * 10), bottom(index * 10 + 10) {}

    // Non-zero when the item gave up cached resources (images).
    virtual int ReleaseResources() { return 0; }
    // Non-zero when the selected row holds active parts of its own.
    virtual int HasParts() { return 0; }
    virtual void DrawParts(CQMDC*, const CQMRect&) {}
    // Non-zero when a part took the press.
    virtual int PressParts(CQMDC*, const CQMRect&, int /*fontSize*/, int /*x*/) { return 0; }
    // The command a release inside the row sends; 0 = none.
    virtual int ReleaseParts(CQMDC*, const CQMRect&, int /*fontSize*/, int /*x*/) { return 0; }

    int index;
    void* data;
    int rowButtonsShown = 1;
    std::uint32_t rowButtonMask = 0xFF;
    std::uint8_t state = 0;
    int top;
    int bottom;
    int reserved1 = 0;
    int reserved2 = 0;
};

// An action button at the right end of the rows, acting on the row it is pressed in. The
// rectangle is relative to the row's right edge (x is negative).
struct CListRowButton {
    CListRowButton();
    virtual ~CListRowButton();

    // Paints the button at place: the pressed fill (rounded at the flagged end, radius), the
    // shaded face, the separators.
    void Draw(CQMDC* dc, const CQMRect& place, int radius);
    // A plain tap sends only the press and release ids: a button a tap should act with sends its
    // command as its release id.
    void SentByTap() { releaseCommandId = commandId; }

    CQMRect rect;
    std::unique_ptr<CQM3DButton> face;
    int pressed = 0;
    int repeat = 0;
    int commandId = 0;
    int pressCommandId = 0x7FFF;
    int releaseCommandId = 0x7FFF;
    std::uint32_t separators = 0;
    int reserved = 0;
    CQMString iconName;
    CQMString text;
    int iconOption = 0;
    int cornerFlags = 0;
};

// A running change of one item's highlight level.
struct CListItemAnim {
    CListItemAnim(int itemIndex, int from, int to, std::uint32_t duration);
    virtual ~CListItemAnim();

    int itemIndex;
    std::unique_ptr<CNavLinear> ramp;
};
