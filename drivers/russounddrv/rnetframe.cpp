#include "drivers/russounddrv/rnetframe.h"

#include <cstdio>

namespace {
// F0 and the seven address and type bytes, then, at the end, the checksum and F7.
constexpr int kFixed = 8;
constexpr int kTrailer = 2;
}  // namespace

RNETFrame::RNETFrame(const std::uint8_t* bytes, int length) : m_pBytes(bytes), m_nLength(bytes ? length : 0) {
    if (m_nLength < kFixed + kTrailer) return;
    const int end = m_nLength - kTrailer;
    int at = kFixed;
    if (Type() != kStatus) {
        const int targets = m_pBytes[at];
        const int sourceAt = at + 1 + targets;
        const int sources = sourceAt < end ? m_pBytes[sourceAt] : 0;
        if (targets <= kMaxPath && sourceAt < end && sources <= kMaxPath && sourceAt + 1 + sources <= end) {
            m_nTargetCount = targets;
            m_nSourceCount = sources;
            for (int i = 0; i < targets; ++i) m_target[i] = m_pBytes[at + 1 + i];
            for (int i = 0; i < sources; ++i) m_source[i] = m_pBytes[sourceAt + 1 + i];
            at = sourceAt + 1 + sources;
        }
    }
    m_nBodyStart = at;
    m_nBodyLength = end - at;
}

bool RNETFrame::Matches(const int* path, int count, std::initializer_list<int> wanted) {
    if (static_cast<int>(wanted.size()) != count) return false;
    int i = 0;
    for (int byte : wanted) {
        if (byte != kAny && byte != path[i]) return false;
        ++i;
    }
    return true;
}

std::string RNETFrame::BodyHex() const {
    std::string text;
    char item[4];
    for (int i = 0; i < m_nBodyLength; ++i) {
        std::snprintf(item, sizeof item, "%02X", m_pBytes[m_nBodyStart + i]);
        text += item;
    }
    return text;
}

int RNETFrame::DisplayTextFor(bool alsoController0) const {
    constexpr int kBusZone = 0x7D;
    constexpr int kDisplayKeypad = 0x79;
    const bool addressed = TargetController() == kBusZone || (alsoController0 && TargetController() == 0);
    if (!Valid() || m_pBytes[0] != 0xF0 || !addressed || TargetZone() != 0 || TargetKeypad() != kDisplayKeypad ||
        SourceZone() != kBusZone || Type() != kSetData || !TargetIs({1, 1}) || !SourceIs({1, 1}) || Data(0) < 0)
        return -1;
    return (Data(0) & 0x0F) + 1;
}
