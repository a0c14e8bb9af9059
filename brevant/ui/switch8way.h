#pragma once
#include <algorithm>
#include <memory>

#include "brevant/ui/qmwindow.h"

class CDIBDC;
class CShadeDIB;

// A round direction pad of the media pages: a shaded disc cut into up, down, left and right
// buttons around a centre button. The buttons are made at the first paint, from shape images of
// the pad, and report presses through their press and release commands.
class CSwitch8Way : public CQMWindow {
public:
    // Press commands; each release command is its press command plus kReleaseOffset.
    static constexpr int kUp = 0;
    static constexpr int kDown = 1;
    static constexpr int kLeft = 2;
    static constexpr int kRight = 3;
    static constexpr int kCentre = 4;
    static constexpr int kReleaseOffset = 123;

    // The last argument is not used.
    CSwitch8Way(CQMWindow* parent, const CQMRect& rect, COLORREF textColour, COLORREF faceColour, int unused);
    ~CSwitch8Way() override;

    int GetRadius() const { return std::min(m_width, m_height) / 2 - 1; }
    int IsBuilt() const { return m_bBuilt; }

    void Paint(CQMDC* dc, int erase) override;
    CShadeDIB* GetShapeImage(int inset, int margin) override;

private:
    // The pieces the direction buttons are cut from.
    struct Pieces {
        CShadeDIB* face;
        CShadeDIB* frame;  // none without a bevel
        CDIBDC* background;
    };
    void BuildFace();
    void CreateDirectionButton(const Pieces& pieces, CShadeDIB* sector, CShadeDIB* frameSector, const CQMRect& rect,
                               const char16_t* iconName, int command);

    int m_bBuilt = 0;
    std::unique_ptr<CShadeDIB> m_pShapeGrown;
    std::unique_ptr<CShadeDIB> m_pShapeShrunk;
};
