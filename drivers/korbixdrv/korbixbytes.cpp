#include "drivers/korbixdrv/korbixbytes.h"

#include "drivers/korbixdrv/korbixframe.h"

void CKorbixBytes::Push(std::uint8_t byte) {
    if (m_nLength < kCapacity) m_bytes[m_nLength++] = byte;
}

void CKorbixBytes::Push16(unsigned value) {
    Push(static_cast<std::uint8_t>(value));
    Push(static_cast<std::uint8_t>(value >> 8));
}

void CKorbixBytes::Push24(std::uint32_t value) {
    Push16(value);
    Push(static_cast<std::uint8_t>(value >> 16));
}

void CKorbixBytes::PushEscaped(std::uint8_t byte) {
    if (byte == KorbixFrame::kStart) {
        Push(KorbixFrame::kEscape);
        Push(KorbixFrame::kEscapedStart);
    } else if (byte == KorbixFrame::kEscape) {
        Push(KorbixFrame::kEscape);
        Push(KorbixFrame::kEscape);
    } else {
        Push(byte);
    }
}

void CKorbixBytes::Set(int position, std::uint8_t byte) {
    if (position >= 0 && position < kCapacity) m_bytes[position] = byte;
}

std::uint8_t CKorbixBytes::Get(int position) const { return position >= 0 && position < kCapacity ? m_bytes[position] : 0; }

void CKorbixBytes::Append(const std::uint8_t* bytes, int n) {
    for (int i = 0; i < n; ++i) Push(bytes[i]);
}
