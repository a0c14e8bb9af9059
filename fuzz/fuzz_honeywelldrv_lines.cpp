// The Enviracom interface's receive buffer and line parser: the input is what the interface
// sends, cut into lines as they arrive. A valid message must read back the same from its own text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "drivers/honeywelldrv/enviracomlines.h"
#include "drivers/honeywelldrv/enviracommessage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CEnviracomLines lines;
    // In pieces of up to 100 bytes, so that lines also arrive split and the buffer can fill.
    for (std::size_t at = 0; at < size; at += 100) {
        lines.Append(data + at, static_cast<int>(size - at < 100 ? size - at : 100));
        for (std::string line; lines.TakeLine(&line);) {
            const auto message = CEnviracomMessage::Parse(line);
            if (!message || !message->Valid()) continue;
            const std::string text = message->Text();
            const auto again = CEnviracomMessage::Parse(text.substr(0, text.size() - 2));
            if (!again || !again->Valid() || again->Text() != text || again->Class() != message->Class()) std::abort();
        }
    }
    return 0;
}
