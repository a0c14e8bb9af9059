#include "drivers/pcsdrv/upbresponse.h"

#include <cstdio>
#include <string>

#include "drivers/pcsdrv/upbpacket.h"
#include "varkel/runtime/assertwrap.h"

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

int PasswordByte(int mdid, int firstDataByte) {
    if (mdid == kWriteEnable) return 0;
    if (mdid == kRegisterValues && firstDataByte == 0) return 3;  // the start register, then 0x00, 0x01
    return -1;
}

void MaskPassword(std::string& text, std::size_t at) {
    constexpr std::size_t kDataText = 12;
    if (text.size() < at + kDataText + 2) return;
    const int first = HexPair(text.c_str(), static_cast<int>(at + kDataText));
    const int byte = PasswordByte(HexPair(text.c_str(), static_cast<int>(at + 10)), first);
    if (byte < 0) return;
    const std::size_t from = at + kDataText + 2 * static_cast<std::size_t>(byte);
    for (std::size_t i = from; i < from + 4 && i < text.size() && text[i] != '\r'; ++i) text[i] = 'X';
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

CUPBResponse CUPBResponse::FromLine(const std::string& line) {
    constexpr int kReportText = 2;  // "PU" before the packet's hex
    if (line.size() < kReportText) return FromReport(nullptr, 0);
    const int length = static_cast<int>(line.size()) - kReportText - (line.back() == '\r' ? 1 : 0);
    return FromReport(line.c_str() + kReportText, length);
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
