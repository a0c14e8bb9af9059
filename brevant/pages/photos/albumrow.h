#pragma once
#include <memory>

#include "brevant/ui/navgeo.h"
#include "brevant/ui/textlistwnd.h"

class CPhotoAlbum;

// One album of the outline: its name, the album as the row's datum, and the height and opacity
// that grow, shrink and fade as branches open and close. Its place (top, bottom) is the list
// item's, from the last layout.
class CAlbumRow : public CListTextItem {
public:
    static constexpr int kNested = 0;
    static constexpr int kTopLevel = 1;
    static constexpr int kRoot = 2;
    static constexpr int kNoExpander = -1;
    static constexpr int kExpanded = 1;
    static constexpr int kCollapsed = 3;

    CAlbumRow(int index, CPhotoAlbum* album);

    CPhotoAlbum* GetAlbum() const { return static_cast<CPhotoAlbum*>(data); }
    // Levels of albums between the row's album and the top of its tree.
    int Depth() const;

    int kind = kNested;
    int opacity = 100;
    int height = 0;
    int expander = kNoExpander;
};

// A running change of one row's height or opacity: a straight line after a delay.
class CRowMotion {
public:
    static constexpr int kHeight = 0;
    static constexpr int kOpacity = 1;
    static constexpr std::uint32_t kDurationMs = 500;

    CRowMotion(int field, CAlbumRow* row, int target, std::uint32_t delay);

    // Writes the motion's value into the row; true when it changed.
    bool Step();
    bool IsDone() const { return m_ramp.IsDone(); }
    int GetField() const { return m_nField; }
    CAlbumRow* GetRow() const { return m_pRow; }
    int GetTarget() const { return m_ramp.GetTarget(); }

private:
    int& Value() const { return m_nField == kHeight ? m_pRow->height : m_pRow->opacity; }

    int m_nField;
    CAlbumRow* m_pRow;
    CNavDelayedLinear m_ramp;
};
