#include "brevant/frame/slidepicture.h"

#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/jpegdecode.h"
#include "common/qmmsg.h"

namespace {

constexpr int kHeaderBytes = 8;
// A header claiming more is not a picture the controller sends for a panel screen.
constexpr std::int64_t kMaxPicturePixels = 4096 * 4096;

}  // namespace

bool TakeSlidePicture(CQMMSG* record, std::vector<std::uint8_t>& jpeg) {
    jpeg.clear();
    const std::uint8_t* data = record->Data();
    const int size = record->DataSize();
    if (!data || size <= kHeaderBytes) return false;
    jpeg.assign(data + kHeaderBytes, data + size);
    return true;
}

bool ComposeSlide(const std::vector<std::uint8_t>& jpeg, CDIBDC* frame, CDecodeProgress* progress) {
    const int size = static_cast<int>(jpeg.size());
    int width = 0;
    int height = 0;
    if (size < 1 || !GetJpegSize(jpeg.data(), size, width, height) || width < 1 || height < 1 ||
        static_cast<std::int64_t>(width) * height > kMaxPicturePixels)
        return false;
    CDIBDC picture(width, height);
    if (!DecodeJpegWithProgress(jpeg.data(), size, picture.GetPixelAddress(0, 0), picture.GetRowPixels(), height, 0,
                                0, 0, 0, progress))
        return false;
    frame->FillRect(0, 0, 0, frame->m_width, frame->m_height);
    frame->BltFrom(frame->m_width / 2 - width / 2, frame->m_height / 2 - height / 2, &picture, 0, 0, width, height, 0);
    return true;
}
