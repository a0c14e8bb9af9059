// The bus converter's receive path: the input is cut into chunks at each 0x01 byte and fed to the
// frame receiver as the serial line delivered it; every frame out must check out and keep its
// bounds, and the buffer never grows past its capacity.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "drivers/korbixdrv/korbixframe.h"
#include "drivers/korbixdrv/korbixmsg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 64 * 1024) return 0;
    CKorbixFrameReceiver receiver;
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i < size && data[i] != 0x01) continue;
        receiver.Take(data + begin, static_cast<int>(i - begin), [](std::unique_ptr<CKorbixMsg> message) {
            std::uint8_t sum = message->Type();
            for (int k = 0; k < message->Count(); ++k) sum = static_cast<std::uint8_t>(sum + message->Get(k));
            // The length byte is the count plus one: the sum over type, count and bytes is 0. A
            // count byte holds at most 255 bytes.
            if (static_cast<std::uint8_t>(sum - 1) != 0 || message->Count() > 256) std::abort();
        });
        if (receiver.Held() > CKorbixFrameReceiver::kCapacity) std::abort();
        begin = i + 1;
    }
    return 0;
}
