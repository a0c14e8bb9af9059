// The dock's bytes, cut into reads after each 0x01 byte, through the receiver; each frame's numbers
// and text read as the component reads them.
#include <cstddef>
#include <cstdint>

#include "drivers/sonancedrv/iportreceiver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CIPortReceiver receiver;
    std::size_t start = 0;
    int frames = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i < size && data[i] != 0x01) continue;
        const std::size_t end = i < size ? i + 1 : size;
        receiver.Append(data + start, static_cast<int>(end - start));
        start = end;
        while (auto frame = receiver.Next()) {
            frames += frame->Int(0).has_value() + frame->Int(4).has_value();
            frames += static_cast<int>(frame->Text(0).size() + frame->Text(4).size()) > 0;
        }
    }
    return frames < 0;
}
