// The ISCP packet cutter of the Ethernet Integra link, bytes as they arrive from the socket.
#include <cstddef>
#include <cstdint>
#include <string>

#include "drivers/integradrv/integrai.h"
#include "drivers/integradrv/iscppackets.h"
#include "fuzz/fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CByteBuffer<CIntegraInterface::kBufferSize> buffer;
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        // As the link does: an overrun clears the buffer, too much left over means no ISCP.
        if (buffer.Size() + static_cast<int>(n) > buffer.kCapacity) buffer.Clear();
        buffer.Append(piece, static_cast<int>(n));
        CutIscpPackets(buffer, [](const std::string&) {});
        if (buffer.Size() > CIntegraInterfaceTCP::kMaxLeftOver) buffer.Clear();
    });
    return 0;
}
