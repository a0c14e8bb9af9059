// A Sony camera's picture stream: the input is cut into reads at each 0x01 byte and fed to the
// part splitter with the sound on; every picture part goes through the camera-position reader.
#include <cstddef>
#include <cstdint>

#include "drivers/sonycamdrv/sonycampos.h"
#include "drivers/sonycamdrv/sonycamstream.h"

namespace {

class Receiver : public CSonyCamStream::Receiver {
public:
    void OnPicturePart(const std::uint8_t* part, int length) override {
        SonyCamPos pos;
        if (ReadCamPos(part, length, &pos)) sum += PanPercent(pos.pan) + TiltPercent(pos.tilt) + ZoomPercent(pos.zoom);
    }
    void OnPCM(const std::uint8_t* pcm, int bytes) override { sum += bytes > 0 ? pcm[bytes - 1] : 0; }
    int sum = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSonyCamStream stream;
    stream.Restart();
    Receiver receiver;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i < size && data[i] != 0x01) continue;
        const int n = stream.Video().Append(data + start, static_cast<int>(i - start));
        stream.Received(n, true, receiver);
        start = i + 1;
    }
    return 0;
}
