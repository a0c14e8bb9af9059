#pragma once
#include <cstdint>

#include "drivers/integradrv/sim/iscpreader.h"

namespace qmtest {

// The ISCP packet around data: "ISCP", the header size 16 and the data size (both 32-bit
// big-endian), version 1, three reserved zero bytes, then the data.
std::string MakeIscpPacket(const std::string& data);

// Commands on a TCP stream, one per ISCP packet. Bytes before an "ISCP" signature are noise; a
// header with an impossible header size or a data size above kMaxData is dropped by its signature
// alone and the search goes on after it; a packet of another version, or whose data is not a
// command, is dropped whole. A packet stays buffered until all its data has arrived.
class IscpPacketReader : public IscpReader {
public:
    static constexpr std::uint32_t kHeaderSize = 16;
    static constexpr std::uint32_t kMaxHeaderSize = 64;
    static constexpr std::uint32_t kMaxData = 1024;
    static constexpr std::uint8_t kVersion = 1;

    std::optional<std::string> Next() override;

private:
    bool SkipToSignature();
};

}  // namespace qmtest
