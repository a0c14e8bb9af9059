#include "drivers/speakercraftdrv/mzcframe.h"

MZCFrame MZCFrame::Make(std::initializer_list<std::uint8_t> typeAndData) {
    MZCFrame frame;
    const int n = static_cast<int>(typeAndData.size());
    if (n < 2 || n > kMaxData + 1) return frame;
    frame.bytes[0] = kStart;
    frame.bytes[1] = static_cast<std::uint8_t>(n + 2);
    int at = 2;
    for (const std::uint8_t byte : typeAndData) frame.bytes[static_cast<std::size_t>(at++)] = byte;
    frame.bytes[static_cast<std::size_t>(at)] = Checksum(frame.bytes.data(), at);
    frame.length = at + 1;
    if (frame.Type() == 0x90) frame.m_nReplyTimeout = kPeripheralReplyMs;
    return frame;
}

std::uint8_t MZCFrame::Checksum(const std::uint8_t* bytes, int n) {
    unsigned sum = 0;
    for (int i = 0; i < n; ++i) sum += bytes[i];
    return static_cast<std::uint8_t>(0x100 - (sum & 0xFF));
}

bool MZCFrame::IsLongForm(const std::uint8_t* bytes, int n) {
    return n > 3 && (bytes[2] == 0x93 || bytes[2] == 0x94) && bytes[3] >= 0x30 && bytes[3] <= 0x3F;
}

int MZCFrame::DeclaredLength(const std::uint8_t* bytes, int n) {
    if (n < 2) return -1;
    if (!IsLongForm(bytes, n)) return bytes[1];
    return n < 6 ? -1 : bytes[1] | bytes[5] << 8;
}

int MZCFrame::ReceivedLength(const std::uint8_t* bytes, int n) {
    if (n < 3 || ((bytes[2] == 0x93 || bytes[2] == 0x94) && n < 4)) return 0;
    const int declared = DeclaredLength(bytes, n);
    return declared < 0 ? 0 : declared + 1;
}

int MZCFrame::Key() const {
    switch (Type()) {
        case 0x52:
        case 0xA4: return bytes[3];
        case 0x57: return bytes[7];
        default: return -1;
    }
}

int MZCFrame::Kind() const {
    switch (Type()) {
        case 0x57: return bytes[5];
        case 0xA4: return bytes[4];
        default: return -1;
    }
}

bool MZCFrame::Supersedes(const MZCFrame& queued) const {
    return Key() >= 0 && queued.Type() == Type() && queued.Key() == Key() && queued.Kind() == Kind();
}
