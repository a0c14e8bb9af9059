// A PZ6112's control-in bytes, cut into reads at each 0x01 byte, through the control-message
// reader on its 1024-byte buffer, as the tunnel takes them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "drivers/vivotekdrv/vivotekwire.h"
#include "varkel/links/httpbuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CHTTPBuffer buffer(vivotek::kControlBytes, 0);
    std::size_t taken = 0, start = 0;
    for (std::size_t i = 0; i <= size; ++i) {
        if (i < size && data[i] != 0x01) continue;
        buffer.Append(data + start, static_cast<int>(i - start));
        start = i + 1;
        std::string text;
        int whole = 0;
        while ((whole = vivotek::ReadControlMessage(buffer.Data(), buffer.NBytes(), buffer.Size(), &text)) > 0) {
            taken += text.size();
            buffer.RemoveData(whole);
        }
        if (whole < 0) break;
    }
    return taken > size;
}
