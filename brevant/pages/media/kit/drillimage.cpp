#include "brevant/pages/media/kit/drillimage.h"

#include <cstdint>

#include "brevant/frame/imagerecord.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/icon.h"

CDrillImage::CDrillImage(CDIBDC* image) {
    if (!image || image->m_width <= 0 || image->m_height <= 0) return;
    m_pSource = std::make_unique<CDIBDC>(image->m_width, image->m_height, 0, 0, 0, 0u);
    m_pSource->BltFrom(0, 0, image, 0, 0, image->m_width, image->m_height, 0);
}

CDrillImage::CDrillImage(const std::uint8_t* data, int size, int type) {
    if (type == kTypeJpeg) m_pSource = DecodeImageBytes(type, data, size);
    // A logo's transparent border would only shrink it in its box.
    if (type == kTypePng) m_pSource = CropToVisible(DecodeImageBytes(type, data, size));
}

CDrillImage::~CDrillImage() = default;

std::unique_ptr<CDrillImage> CDrillImage::Copy(const CDrillImage& holder) {
    auto copy = std::make_unique<CDrillImage>(nullptr);
    if (holder.m_pSource) copy->m_pSource = holder.m_pSource->Clone(-1);
    return copy;
}

CDIBDC* CDrillImage::FitTo(int w, int h) {
    if (!m_pSource || w <= 0 || h <= 0) return nullptr;
    const std::int64_t sw = m_pSource->m_width;
    const std::int64_t sh = m_pSource->m_height;
    int fw = w;
    int fh = h;
    if (sw * 100 / sh <= std::int64_t{w} * 100 / h)
        fw = static_cast<int>(sw * h / sh);
    else
        fh = static_cast<int>(sh * w / sw);
    if (fw <= 0 || fh <= 0) return nullptr;
    if (!m_pScaled || m_pScaled->m_width != fw || m_pScaled->m_height != fh)
        m_pScaled = ScaleIconImage(m_pSource.get(), fw, fh);
    return m_pScaled.get();
}

int CDrillImage::WidthForHeight(int h) const {
    if (!m_pSource) return 0;
    return static_cast<int>(std::int64_t{m_pSource->m_width} * h / m_pSource->m_height);
}
