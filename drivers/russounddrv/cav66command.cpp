#include "drivers/russounddrv/cav66command.h"

#include <cstdio>

#include "varkel/runtime/assertwrap.h"

namespace {
// Room kept for an escaped byte's pair and for the checksum and end byte.
constexpr int kTailRoom = 2;
}  // namespace

CCAV66Command::CCAV66Command() = default;

CCAV66Command::CCAV66Command(int targetController, int targetZone, int sourceZone, int sourceKeypad) {
    Add({targetController, targetZone, kController, 0x00, sourceZone, sourceKeypad});
}

CCAV66Command::CCAV66Command(int kp, int tc, int tz, int sz, int k, int e, int f, int g, int h)
    : CCAV66Command(kp, tc, tz, sz, k, e, 0, 0, f, g, h) {}

CCAV66Command::CCAV66Command(int kp, int tc, int tz, int sz, int k, int e, int f, int g, int h, int l, int m) {
    Add({tc, tz, kController, tc, sz, kp, 0x05, 0x02, m, 0x00, 0x00, k, e, f, g, h, l, 0x01});
    Finish();
}

void CCAV66Command::Put(std::uint8_t byte) {
    if (m_nLength >= kMaxBytes) {
        AssertWrap("cav66command", __LINE__);
        return;
    }
    m_bytes[m_nLength++] = byte;
}

void CCAV66Command::Add(int value) {
    const auto byte = static_cast<std::uint8_t>(value);
    if (m_nLength + 2 > kMaxBytes - kTailRoom) {
        AssertWrap("cav66command", __LINE__);
        return;
    }
    if (byte & 0x80) {
        Put(kEscape);
        Put(static_cast<std::uint8_t>(~byte));
    } else {
        Put(byte);
    }
}

void CCAV66Command::Finish() {
    unsigned sum = 0;
    for (int i = 0; i < m_nLength; ++i) sum += m_bytes[i];
    sum += static_cast<unsigned>(m_nLength);
    Put(static_cast<std::uint8_t>(sum & 0x7F));
    Put(kEnd);
}

CST2Command::CST2Command(int d, int key) {
    Add({0x00, 0x7D, d, 0x00, 0x00, 0x70, 0x05, 0x02, 0x01, 0x00, 0x02, 0x01, 0x00, key, 0x00, 0x70, 0x00, d, 0x00,
         0x01});
    Finish();
}

namespace rnet {

int Unescape(std::uint8_t* bytes, int length) {
    int out = 0;
    for (int i = 0; i < length; ++i) {
        if (bytes[i] == CCAV66Command::kEscape && i + 1 < length) {
            bytes[out++] = static_cast<std::uint8_t>(~bytes[++i]);
        } else if (bytes[i] != CCAV66Command::kEscape) {
            bytes[out++] = bytes[i];
        }
    }
    return out;
}

std::string TraceForm(const std::uint8_t* bytes, int length) {
    constexpr int kMaxShown = 64;
    std::string text;
    char item[8];
    for (int i = 0; i < length && i < kMaxShown; ++i) {
        std::snprintf(item, sizeof item, i == 0 ? "{%02X " : i == 6 ? "%02X} " : "%02X ", bytes[i]);
        text += item;
    }
    if (length > kMaxShown) text += "...";
    return text;
}

}  // namespace rnet
