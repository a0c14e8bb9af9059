#include "drivers/pcsdrv/upbresponse.h"

#include <cstdio>

#include "drivers/pcsdrv/upbpacket.h"
#include "varkel/assertwrap.h"

namespace upb {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
}  // namespace

int HexPair(const char* text, int at) {
    const int high = HexDigit(text[at]);
    const int low = HexDigit(text[at + 1]);
    return high < 0 || low < 0 ? -1 : high << 4 | low;
}

}  // namespace upb

namespace {
constexpr int kHeaderText = 12;  // control word, NID, DID, SID and MDID as hex

std::uint8_t Pair(const char* text, int at) { return static_cast<std::uint8_t>(upb::HexPair(text, at) & 0xFF); }
}  // namespace

CUPBResponse::CUPBResponse(std::uint16_t control_, std::uint8_t nid_, std::uint8_t did_, std::uint8_t sid_,
                           std::uint8_t mdid_, const std::uint8_t* bytes, int count)
    : control(control_), nid(nid_), did(did_), sid(sid_), mdid(mdid_) {
    if (bytes && count > 0) data.assign(bytes, bytes + count);
    SetName();
}

CUPBResponse CUPBResponse::FromReport(const char* text, int length) {
    CUPBResponse message;
    if (!text || length < kHeaderText) {
        AssertWrap("pcs", 104);
        message.SetName();
        return message;
    }
    message.control = static_cast<std::uint16_t>(Pair(text, 0) << 8 | Pair(text, 2));
    message.nid = Pair(text, 4);
    message.did = Pair(text, 6);
    message.sid = Pair(text, 8);
    message.mdid = Pair(text, 10);
    message.SetName();
    const int packetLength = upb::PacketLength(message.control);
    if (packetLength < upb::kHeaderBytes) {
        AssertWrap("pcs", 119);
        return message;
    }
    // Everything but the checksum must be there; the checksum itself is not checked here.
    if (length < 2 * packetLength - 2) {
        AssertWrap("pcs", 125);
        return message;
    }
    for (int i = 0; i < packetLength - upb::kHeaderBytes; ++i) message.data.push_back(Pair(text, kHeaderText + 2 * i));
    return message;
}

void CUPBResponse::SetName() {
    if (const char* known = upb::MessageName(mdid)) {
        name = known;
        return;
    }
    char text[8];
    std::snprintf(text, sizeof text, "%x", mdid);
    name = text;
}
