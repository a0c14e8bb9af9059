#include "brevant/frame/imagerecord.h"

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/jpegdecode.h"
#include "brevant/graphics/picturesize.h"
#include "brevant/graphics/pngload.h"
#include "common/qmmsg.h"

namespace {

// Decoded in one go: a record is read outside any idle task, where the main window's progress
// would cancel the decode after its first rows.
std::unique_ptr<CDIBDC> DecodeJpegImage(const std::uint8_t* bytes, int size) {
    int width = 0;
    int height = 0;
    if (!GetJpegSize(bytes, size, width, height) || !IsPictureSizeAllowed(width, height)) return nullptr;
    auto image = std::make_unique<CDIBDC>(width, height, 0, 0, 0, 0);
    const bool decoded = DecodeJpeg(bytes, size, image->GetPixelAddress(0, 0), image->GetRowPixels(), height, 1);
    return decoded ? std::move(image) : nullptr;
}

}  // namespace

bool ReadImageRecord(CQMMSG& record, CImageRecord& out) {
    std::int32_t type = 0;
    std::int32_t size = 0;
    if (!record.GetInt(&type) || !record.GetString(out.caption) || !record.GetInt(&size)) return false;
    out.type = type;
    out.image.reset();
    const int left = record.DataSize() - record.Position();
    if (size < 0 || size > left) return false;
    if (size == 0) return true;
    out.image = DecodeImageBytes(type, record.DataAtPosition(), size);
    return true;
}

std::unique_ptr<CDIBDC> DecodeImageBytes(int type, const std::uint8_t* bytes, int size) {
    if (!bytes || size <= 0) return nullptr;
    if (type == CImageRecord::kTypeJpeg) return DecodeJpegImage(bytes, size);
    if (type == CImageRecord::kTypePng) return LoadPNGImage(bytes, size, 0);
    return nullptr;
}

std::unique_ptr<CDIBDC> CropToVisible(std::unique_ptr<CDIBDC> image) {
    auto* alpha = image ? static_cast<CAlphaDIBDC*>(image->GetAlphaDIB()) : nullptr;
    if (!alpha) return image;
    const CQMRect bounds = alpha->GetOpaqueBounds();
    if (bounds.width <= 0 || bounds.height <= 0 || (bounds.width == image->m_width && bounds.height == image->m_height))
        return image;
    return alpha->CopyRect(bounds);
}
