// The Omni line's frame cutter and reply decoders: the input's pieces (see ForEachChunk) are what
// the controller sends, and every other piece finds the frame before it stalled. Each frame handed
// on must carry its CRC and come back the same through the sender's framing; name records, zone
// and unit status bytes, temperatures, thermostat modes and events are decoded from it. The whole
// input is also read as the setup memory of a cache file and as status points, for each model.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <optional>

#include "drivers/haidrv/haievent.h"
#include "drivers/haidrv/haiframebuffer.h"
#include "drivers/haidrv/haimessage.h"
#include "drivers/haidrv/haireplies.h"
#include "drivers/haidrv/haisetup.h"
#include "drivers/haidrv/haitroubles.h"
#include "fuzz/fuzzinput.h"
#include "platform/clock.h"

namespace {

void CheckFrame(const std::uint8_t* frame, int length) {
    CHAIMessage again(frame[2]);
    for (int i = 3; i < length + 2; ++i) again.Append(frame[i]);
    again.AppendCRC();
    if (again.Size() != length + 4 || std::memcmp(again.Bytes(), frame, static_cast<std::size_t>(length + 4)) != 0) std::abort();
    if (frame[2] == 11) {
        const std::optional<HAINameRecord> name = HAIParseNameRecord(frame, length);
        if (name && name->name.size() > static_cast<std::size_t>(length)) std::abort();
    }
    for (int i = 3; i < length + 2; ++i) {
        (void)HAIDecodeZoneStatus(frame[i]);
        (void)HAIFahrenheit(frame[i]);
        if (const std::optional<int> unit = HAIUnitState(frame[i]); unit && (*unit < 0 || *unit > 250 || (*unit > 111 && *unit < 150))) std::abort();
        // A thermostat's temperature comes back within one raw step; its mode is a core state.
        if (std::abs(HAIRawTemperature(HAIRawToFahrenheit(frame[i])) - frame[i]) > 1) std::abort();
        if (const int state = HAIThermostatState(frame[i], frame[i + 1] & 1); state < 0 || state > 4 || HAIThermostatMode(state) > 4) std::abort();
        const HAIEvent event = HAIDecodeEvent(frame[i], frame[i + 1]);
        if (event.number < 0 || event.number > 511 || event.mode > 6) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::FakeClock clock;
    CHAIFrameBuffer buffer(CheckFrame, [](const char*) {});
    bool stall = false;
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        buffer.Receive(piece, static_cast<int>(n));
        if ((stall = !stall)) {
            clock.Advance(CHAIFrameBuffer::kInTransitMs + 1);
            buffer.DropStalled();
        }
        if (buffer.Size() > CHAIFrameBuffer::kCapacity) std::abort();
    });
    std::vector<std::uint8_t> setup(data, data + std::min<std::size_t>(size, kHAISetupSize));
    setup.resize(kHAISetupSize, 0);
    for (int model : {2, 4, 9, 15, 16}) {
        const HAISetupLayout layout = *HAISetupLayoutOf(model);
        if (HAISetupAreaCount(setup, layout) > 8) std::abort();
        for (int zone = 1; zone <= 176; ++zone) (void)(HAISetupZoneType(setup, layout, zone) + HAISetupZoneAreas(setup, layout, zone));
        const std::vector<HAIUserCode> table = HAISetupUserCodes(setup, layout);
        if (table.size() > kHAIMaxUserCodes) std::abort();
        (void)HAIFindUser(table, "1234", 1);
        if (HAIDecodeTroubles(setup, model, 8).faults.size() > 7) std::abort();
    }
    return 0;
}
