#include "brevant/graphics/alphadibdc.h"

#include <algorithm>
#include <cstring>

#include "brevant/core/gcudisplay.h"
#include "brevant/graphics/pixel565.h"
#include "common/qmassert.h"

using pixel565::Join;
using pixel565::kSpread;
using pixel565::Spread;

namespace {

// Each field x k >> 6, k 0..64. Blue's product stays below red's field; green on its own.
std::uint16_t Scale64(std::uint32_t p, std::uint32_t k) {
    return static_cast<std::uint16_t>((((p & 0xF81F) * k) >> 6 & 0xF81F) | (((p & 0x07E0) * k) >> 6 & 0x07E0));
}

// Each field x k >> shift with k below 2^shift <= 32: the spread fields have room for it.
std::uint16_t ScaleSpread(std::uint32_t p, std::uint32_t k, int shift) { return Join((Spread(p) * k >> shift) & kSpread); }

}  // namespace

CAlphaDIBDC::CAlphaDIBDC(int width, int height, int x, int y, std::uint32_t flags)
    : CDIBDC(width, height, x, y, 0, flags) {
    FillAlpha(0);
}

CAlphaDIBDC::~CAlphaDIBDC() {
    ReleaseAlphaSurface();
    m_pClip.reset();
}

void CAlphaDIBDC::ReleaseAlphaSurface() {
    if (!m_pAlphaSurface) return;
    // The display surface is this image's own; someone still holding it is a fault.
    if (m_pAlphaSurface.use_count() != 1) QMAssert("dibdc", __LINE__, 1);
    m_pAlphaSurface.reset();
}

void CAlphaDIBDC::MoveToVideoMemory() {
    ReleaseAlphaSurface();
    m_pAlphaSurface = CreateDisplayAlphaSurface();
}

void CAlphaDIBDC::MoveToSystemMemory() { ReleaseAlphaSurface(); }

template <class Copy>
std::unique_ptr<CDIBDC> CAlphaDIBDC::AlphaCopy(int width, int height, std::uint32_t flags, Copy copy) {
    auto image = std::make_unique<CAlphaDIBDC>(width, height, 0, 0, flags);
    copy(*image);
    return image;
}

std::unique_ptr<CDIBDC> CAlphaDIBDC::Clone(int flags) {
    const std::uint32_t kept = flags == -1 ? m_flags : static_cast<std::uint32_t>(flags);
    return AlphaCopy(m_width, m_height, kept, [this](CAlphaDIBDC& copy) {
        copy.BltFrom(0, 0, this, 0, 0, m_width, m_height, 0);
        copy.m_alphaState = m_alphaState;
    });
}

std::unique_ptr<CDIBDC> CAlphaDIBDC::CopyRect(const CQMRect& rect) {
    return AlphaCopy(rect.width, rect.height, 0, [&](CAlphaDIBDC& copy) {
        copy.BltFrom(0, 0, this, rect.x, rect.y, rect.width, rect.height, 0);
    });
}

int CAlphaDIBDC::Premultiply() {
    if (m_flags & kNeverPremultiply) return 0;
    if (!(m_alphaState & kPremultiplied)) {
        const bool matte = (m_flags & kBlackMatte) != 0;
        for (int y = 0; y < m_height; ++y) {
            std::uint16_t* pixel = GetPixelAddress(0, y);
            std::uint8_t* alpha = GetAlphaAddress(0, y);
            if (!pixel || !alpha) break;
            for (int x = 0; x < m_width; ++x) {
                const std::uint32_t a = alpha[x];
                if (matte) {
                    if (a == 0) pixel[x] = 0;
                    else if (a < 255) pixel[x] = ScaleSpread(pixel[x], a * 32 / 255, 5);
                    continue;
                }
                const std::uint32_t k = a * 16 / 255;
                if (a < 255) pixel[x] = ScaleSpread(pixel[x], k, 4);
                alpha[x] = static_cast<std::uint8_t>(16 - k);
            }
        }
    }
    m_alphaState |= kPremultiplied;
    return 1;
}

void CAlphaDIBDC::FadeAlpha(int percent) {
    if (!(m_alphaState & kPremultiplied)) {
        std::uint8_t* alpha = GetAlphaPlane();
        for (std::size_t i = 0, n = static_cast<std::size_t>(m_stride) * m_height; i < n; ++i)
            alpha[i] = static_cast<std::uint8_t>(alpha[i] * percent / 100);
        return;
    }
    const auto k = static_cast<std::uint32_t>(percent * 64 / 100);
    const bool weights = !(m_flags & kBlackMatte);
    for (int y = 0; y < m_height; ++y) {
        std::uint16_t* pixel = GetPixelAddress(0, y);
        std::uint8_t* alpha = GetAlphaAddress(0, y);
        if (!pixel) return;
        for (int x = 0; x < m_width; ++x) {
            pixel[x] = Scale64(pixel[x], k);
            if (!weights) continue;
            const int opacity = (255 - (alpha[x] * 255 >> 4)) * percent / 100;
            alpha[x] = static_cast<std::uint8_t>(16 - opacity * 16 / 255);
        }
    }
}

CQMRect CAlphaDIBDC::GetOpaqueBounds() {
    int left = m_stride, top = m_height, right = 0, bottom = 0;
    for (int y = 0; y < m_height; ++y) {
        const std::uint8_t* alpha = GetAlphaAddress(0, y);
        for (int x = 0; x < m_width; ++x) {
            if (alpha[x] <= 8) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return CQMRect(left, top, right - left + 1, bottom - top + 1);
}

platform::Surface* CAlphaDIBDC::GetAlphaSurface() {
    if (!m_pAlphaSurface) m_pAlphaSurface = CreateDisplayAlphaSurface();
    return m_pAlphaSurface.get();
}

std::shared_ptr<platform::Surface> CAlphaDIBDC::CreateDisplayAlphaSurface() {
    if (!g_pDisplay) return nullptr;
    std::shared_ptr<platform::Surface> surface = g_pDisplay->CreateAlphaSurface(m_width, m_height, 1);
    if (!surface) return nullptr;
    if (surface->IsLost()) surface->Restore();
    platform::Surface::Bits bits;
    if (surface->Lock(bits) != platform::DisplayResult::Ok) {
        QMTrace(u"Lock Failed: CreateDDAlpha\n");
        return nullptr;
    }
    for (int y = 0; y < m_height; ++y) {
        const std::uint16_t* pixel = GetPixelAddress(0, y);
        const std::uint8_t* alpha = GetAlphaAddress(0, y);
        std::uint8_t* out = bits.pBits + static_cast<std::ptrdiff_t>(y) * bits.pitch;
        for (int x = 0; x < m_width; ++x, out += 3) {
            const std::uint32_t p = pixel[x];
            const std::uint32_t b6 = (p & 31) * 63 / 31, g6 = p >> 5 & 63, r6 = (p >> 11) * 63 / 31;
            out[0] = static_cast<std::uint8_t>(b6 | (g6 & 3) << 6);
            out[1] = static_cast<std::uint8_t>(g6 >> 2 | (r6 & 15) << 4);
            out[2] = static_cast<std::uint8_t>(r6 >> 4 | (alpha[x] & 0xFC));
        }
    }
    surface->Unlock();
    return surface;
}

void CAlphaDIBDC::AddColor8(int r, int g, int b) {
    const auto widen = [](int field, int max, int add) { return std::min(255, field * 255 / max + add); };
    std::uint16_t* pixel = GetPixelAddress(0, 0);
    if (!pixel) return;
    for (std::size_t i = 0, n = static_cast<std::size_t>(m_stride) * m_height; i < n; ++i) {
        const pixel565::Fields f = pixel565::Split(pixel[i]);
        pixel[i] = pixel565::Pack(widen(f.r, 31, r) >> 3, widen(f.g, 63, g) >> 2, widen(f.b, 31, b) >> 3);
    }
}

void CAlphaDIBDC::DrawInto(CQMDC* dc, int x, int y, int sx, int sy, int w, int h, int level) {
    if (!dc) return;
    if (CDIBDC* image = dc->GetDIB()) {
        image->DrawAlphaImage(this, x, y, sx, sy, w, h, level);
        return;
    }
    if (w < 1 || h < 1) return;
    CDIBDC area(w, h, 0, 0, 0, 0);
    dc->CopyAreaToImage(&area, x, y, 0, 0, w, h);
    area.DrawAlphaImage(this, 0, 0, sx, sy, w, h, level);
    dc->BltFrom(x, y, &area, 0, 0, w, h, 0);
}

void CAlphaDIBDC::EraseAlphaFrom(CQMDC* dc, int x, int y, int w, int h) {
    CDIBDC* target = dc ? dc->GetDIB() : nullptr;
    if (!target || !target->GetAlphaDIB() || !target->GetAlphaPlane()) return;
    const int premultiplied = Premultiply();
    const CQMPoint origin = dc->GetOrigin();
    x += origin.x;
    y += origin.y;
    int sx = 0, sy = 0;
    if (!ClipToImage(target, x, y, w, h, sx, sy, this) || !target->ClipToDrawable(x, y, w, h, sx, sy)) return;
    for (int i = 0; i < h; ++i) {
        const std::uint8_t* m = GetAlphaAddress(sx, sy + i);
        std::uint8_t* t = target->GetAlphaAddress(x, y + i);
        for (int k = 0; k < w; ++k)
            t[k] = static_cast<std::uint8_t>(premultiplied ? t[k] * m[k] >> 4 : (255 - m[k]) * t[k] / 255);
    }
}
