// A Panasonic camera's bytes: a set-up datagram through the packet reader and every value lookup
// the search and the address set-up make, and a picture part through the motion reader and the
// sound parts' decoder.
#include <cstddef>
#include <cstdint>

#include "drivers/panacamdrv/panacamaudio.h"
#include "drivers/panacamdrv/panacammotion.h"
#include "drivers/panacamdrv/setuppacket.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace panasetup;
    const int n = static_cast<int>(size);
    int seen = 0;
    if (const auto packet = CPacket::Read(data, n)) {
        seen += packet->Command() + packet->Camera()[0];
        for (const auto& [tag, bytes] : {std::pair{kKind, 1}, {kMask, 4}, {kAddress, 4}, {kHttpPort, 2}, {kNameServer, 8}})
            if (const auto value = packet->Value(tag, bytes)) seen += static_cast<int>(value->size());
        for (const std::uint16_t tag : {kSerial, kModel})
            if (const auto text = packet->Text(tag)) seen += static_cast<int>(text->size());
    }
    seen += ReadPanaMotionLevel(data, n);
    static CPanaAudio audio;
    audio.Restart();
    audio.Buffer().Append(data, n);
    audio.DecodeParts([&](const std::uint8_t*, int bytes) { seen += bytes; });
    return seen == -12345;
}
