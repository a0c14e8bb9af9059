// A 9100B server's stream: the bytes, cut into reads at each 0x01 byte, through the stream buffer,
// cut at the boundary, each part through the frame step with several inputs and one, and each
// picture's size read as the input does before taking it.
#include <cstddef>
#include <cstdint>

#include "drivers/aviosysdrv/aviosysframe.h"
#include "drivers/aviosysdrv/aviosysinterface.h"
#include "varkel/links/httpbuffer.h"
#include "varkel/runtime/videodecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr int kBoundaryLength = sizeof CAvioSysInterface::kBoundary - 1;
    CHTTPBuffer buffer(150000, 1);
    int pictures = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i < size && data[i] != 0x01) continue;
        buffer.Append(data + start, static_cast<int>(i - start));
        start = i + 1;
        for (int length = buffer.FindBoundary(CAvioSysInterface::kBoundary, kBoundaryLength); length > 0;
             length = buffer.FindBoundary(CAvioSysInterface::kBoundary, kBoundaryLength)) {
            for (bool several : {true, false}) {
                aviosys::Frame frame;
                if (!aviosys::CutFrame(buffer.PartStart(), length, several, 0, &frame)) continue;
                int width = 0, height = 0, components = 0;
                if (CVideoDecoder::GetJPEGDimensions(buffer.PartStart() + frame.start, frame.length, width, height, components))
                    pictures += frame.input < aviosys::kInputs ? 1 : 0;
            }
            buffer.ResetBoundary(length);
        }
        if (buffer.Full()) buffer.Reset();
    }
    return pictures < 0;
}
