/*
 * Builds the panel's packets and sorts received lines by the same checksum. Packet frames type,
 * subtype and data for sending; in the other direction Classify must return kPacket before the
 * text constructor may cut a line apart.
 */
#include "drivers/ademcodrv/ademcocommand.h"

#include <cstdio>

namespace {

// For "08zs00" the characters add up to 437, which is 181 in 8 bits, and 256 - 181 = 75 gives
// "4B". The outer mask turns 256 into 0 when the sum is a multiple of 256.
int Checksum(std::string_view text) {
    unsigned sum = 0;
    for (char c : text) sum += static_cast<unsigned char>(c);
    return static_cast<int>((256 - (sum & 0xff)) & 0xff);
}

}  // namespace

int AdemcoHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

CAdemcoCommand::CAdemcoCommand(char type, char subtype, std::string_view data, bool expectsReply)
    : m_type(type), m_subtype(subtype), m_data(data.substr(0, kMaxData)), m_bExpectsReply(expectsReply) {
    // A zero byte would end the packet early.
    std::erase(m_data, '\0');
}

CAdemcoCommand::CAdemcoCommand(const char* text, int length)
    : m_type(text[2]), m_subtype(text[3]), m_data(text + 4, static_cast<std::size_t>(length - 8)), m_bExpectsReply(false) {}

// The line's last two characters must be the checksum of all before them; the length field and
// the reserved 00 are not looked at.
CAdemcoCommand::Line CAdemcoCommand::Classify(const char* text, int length) {
    if (!text || length <= 0) return Line::kEmpty;
    if (length < 2) return Line::kPrinter;
    const int high = AdemcoHexDigit(text[length - 2]), low = AdemcoHexDigit(text[length - 1]);
    if (high < 0 || low < 0 || high * 16 + low != Checksum(std::string_view(text, static_cast<std::size_t>(length - 2)))) return Line::kPrinter;
    // A matching checksum on fewer than 8 characters leaves no room for the fixed fields.
    return length < 8 ? Line::kShort : Line::kPacket;
}

std::string CAdemcoCommand::Packet() const {
    char head[8];
    // The longest data, 246 characters, gives 254 or "FE", so two digits suffice.
    std::snprintf(head, sizeof head, "%02X", static_cast<unsigned>(m_data.size() + 8));
    std::string packet = head;
    packet += m_type;
    packet += m_subtype;
    packet += m_data + "00";
    char sum[4];
    std::snprintf(sum, sizeof sum, "%02X", static_cast<unsigned>(Checksum(packet)));
    return packet + sum + "\r\n";
}
