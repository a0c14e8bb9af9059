// The ComfortZone II bus's receive path: the input is what the line delivered. The scan cuts
// frames out of it as the interface does, and each frame that gives a row must build back to the
// same function, table, row and bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "drivers/carrierdrv/messageczii.h"

namespace {

void CheckRebuilt(const CMessageCZII& message, const std::uint8_t* frame) {
    CMessageCZII again(message.Function(), message.Block().Clone());
    int count = 0;
    const std::uint8_t* bytes = again.GetData(&count);
    const CDataBlockCZII& block = message.Block();
    if (count != block.Length() + 13 || bytes[7] != frame[7]) std::abort();
    // A short answer's data byte is not a row.
    if (block.Id() != CDataBlockCZII::kNull && std::memcmp(bytes + 8, frame + 8, static_cast<std::size_t>(count) - 10) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    std::vector<std::uint8_t> buffer(data, data + size);
    while (true) {
        const CZIIFrameStart start = ScanFrameStart(buffer.data(), static_cast<int>(buffer.size()));
        buffer.erase(buffer.begin(), buffer.begin() + start.drop);
        if (!start.found) break;
        const int end = FrameEndIndex(buffer.data(), static_cast<int>(buffer.size()));
        if (end < 1) break;
        if (const auto message = CMessageCZII::Parse(buffer.data(), end + 1)) CheckRebuilt(*message, buffer.data());
        buffer.erase(buffer.begin(), buffer.begin() + end + 1);
        if (buffer.size() <= 4) break;
    }
    return 0;
}
