#include "drivers/logitechdrv/displaypacket.h"

#include "varkel/runtime/narrowtext.h"

namespace DisplayPacket {

namespace {

constexpr std::uint8_t kCommand = 0x02;
constexpr std::uint8_t kCharacter = 0x03;
constexpr int kHeader = 18;
constexpr int kLine1 = 32;
constexpr int kLine2 = 114;

void PutLine(std::array<std::uint8_t, kLength>& packet, int at, const CQMString& line) {
    const std::string text = NarrowText(line);
    for (int column = 0; column < kColumns; ++column) {
        packet[static_cast<std::size_t>(at + 2 * column)] = kCharacter;
        const std::size_t i = static_cast<std::size_t>(column);
        packet[static_cast<std::size_t>(at + 2 * column + 1)] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ';
    }
}

}  // namespace

std::array<std::uint8_t, kLength> Build(const CDisplayItem& item) {
    std::array<std::uint8_t, kLength> packet{};
    packet.fill(' ');
    packet[0] = 'l';
    const std::uint8_t setup[] = {kCommand, 0x33, kCommand, 0x00, kCommand, 0x30, kCharacter, item.level,
                                  kCommand, 0x06, kCommand, 0x02, kCommand, 0x0C};
    for (std::size_t i = 0; i < sizeof setup; ++i) packet[kHeader + i] = setup[i];
    PutLine(packet, kLine1, item.line1);
    packet[kLine2 - 2] = kCommand;
    packet[kLine2 - 1] = 0xC0;
    PutLine(packet, kLine2, item.line2);
    return packet;
}

std::string Centre(const std::string& text) {
    const int length = static_cast<int>(text.size());
    if (length >= kColumns) return text;
    return std::string(static_cast<std::size_t>(20 - length / 2), ' ') + text;
}

}  // namespace DisplayPacket
