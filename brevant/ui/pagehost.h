#pragma once

class CAlphaDIBDC;
class CDIBDC;
class CQMRect;

// What a page needs of the tab item whose tile shows it: a changed part of the page's off-screen
// buffer, to refresh the tile from.
class CPageHost {
public:
    virtual ~CPageHost() = default;
    virtual void UpdateTile(const CQMRect& rect, CDIBDC* buffer) = 0;
};

// What a page's miniature needs of the tab that draws it: the height of the tile's label band,
// and the overlay image laid over the miniature's area (owned by the tab).
class CTileFrame {
public:
    virtual ~CTileFrame() = default;
    virtual int GetTileIconInset() = 0;
    virtual CAlphaDIBDC* GetShadowImage(int width, int height, int radius) = 0;
};
