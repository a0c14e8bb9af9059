#pragma once
#include <cstdint>
#include <memory>

#include "brevant/graphics/dibdc.h"

// An image that always carries an alpha plane. It starts straight (0 clear .. 255 opaque) and is
// premultiplied once before it is composited: its colours are then weighed by their opacity and
// each alpha byte holds the weight 0..16 with which the destination shows through. Its pixels
// stay in system memory; for the graphics controller it makes a "6666" display alpha surface.
class CAlphaDIBDC : public CDIBDC {
public:
    static constexpr std::uint32_t kPremultiplied = 2;
    // m_flags: the shading operations add light as on a plain image.
    static constexpr std::uint32_t kShadeAsLight = 0x200;
    // m_flags: fully clear pixels turn black and the straight bytes stay.
    static constexpr std::uint32_t kBlackMatte = 0x1000;
    // m_flags: compositing keeps to the straight formulas.
    static constexpr std::uint32_t kNeverPremultiply = 0x8000;

    CAlphaDIBDC(int width, int height, int x, int y, std::uint32_t flags);
    ~CAlphaDIBDC() override;

    CDIBDC* GetAlphaDIB() override { return this; }
    // Rebuilds the display alpha surface from the current pixels; the pixels stay where they are.
    void MoveToVideoMemory() override;
    void MoveToSystemMemory() override;
    std::unique_ptr<CDIBDC> Clone(int flags) override;
    std::unique_ptr<CDIBDC> CopyRect(const CQMRect& rect) override;
    // The alpha plane is mirrored and flipped with the pixels; the state carries over.
    std::unique_ptr<CDIBDC> CreateFlippedCopy(bool mirror, bool flip) override;

    // 1 when the image is (now) premultiplied, 0 when its flags forbid it.
    int Premultiply();
    void FadeAlpha(int percent);
    // Every pixel whose alpha byte exceeds 8; none gives a rectangle of non-positive size.
    CQMRect GetOpaqueBounds();
    virtual bool HasAlphaSurface() { return m_pAlphaSurface != nullptr; }
    // Made on first use; null when the display cannot make one.
    virtual platform::Surface* GetAlphaSurface();
    std::shared_ptr<platform::Surface> CreateDisplayAlphaSurface();
    // Offsets 0..255 added in 8-bit space.
    virtual void AddColor8(int r, int g, int b);

    // Mask painting: grey values replace the pixels unless m_flags has kShadeAsLight.
    void ShadeRoundEnd(int y, int rows, int radius, int level0, int level1, int inset, bool flip, bool softLeft,
                       bool softRight) override;
    void ShadeRoundEnds(int y, int n, int inset, int radius, int rows, int level0, int level1) override;
    void ShadeStraightBand(int y, int rows, int level0, int level1, int inset) override;

    // Draws this image through its alpha into any context; one without an image behind it is
    // read, composed and written back.
    void DrawInto(CQMDC* dc, int x, int y, int sx, int sy, int w, int h, int level);
    // This image's alpha erases from the alpha plane of the image behind dc.
    void EraseAlphaFrom(CQMDC* dc, int x, int y, int w, int h);

    std::uint32_t m_alphaState = 0;
    std::shared_ptr<platform::Surface> m_pAlphaSurface;

private:
    void ReleaseAlphaSurface();
    template <class Copy>
    std::unique_ptr<CDIBDC> AlphaCopy(int width, int height, std::uint32_t flags, Copy copy);
};
