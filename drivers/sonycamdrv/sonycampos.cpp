/*
 * Turns the fixed-width hexadecimal position in a picture part into camera units, and converts
 * between those units and percent. Units below zero arrive as 16-bit values near 65535, so the pan
 * and tilt formulas have two branches, one for each side of the middle. Integer division drops
 * fractions, so a round trip can lose a little.
 */
#include "drivers/sonycamdrv/sonycampos.h"

#include <algorithm>

#include "varkel/links/httpbuffer.h"

namespace {
constexpr char kField[] = "CamPos";
constexpr int kFieldLength = sizeof kField - 1;
constexpr int kPanAt = 5, kTiltAt = 9, kZoomAt = 13, kDigits = 4;
constexpr int kPanLeft = 63088, kPanHalf = 2448;
constexpr int kTiltUp = 64716, kTiltHalf = 828;
constexpr int kZoomPerPercent = 163;
}  // namespace

int ReadCamHex(const char* text, int length) {
    int n = 0;
    while (n < std::min(length, 10) && text[n] != '\0') ++n;
    // Ten digits overflow 32 bits; the value wraps as the camera's own reader does.
    std::uint32_t value = 0;
    std::uint32_t weight = 1;
    // Goes from the last digit to the first: "0990" gives 0 + 9 * 16 + 9 * 256 + 0 = 2448. After
    // eight digits the weight has wrapped to 0, so characters further left add nothing.
    for (int i = n - 1; i >= 0; --i, weight *= 16) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                 : 0;
        value += static_cast<std::uint32_t>(digit) * weight;
    }
    return static_cast<int>(value);
}

bool ReadCamPos(const std::uint8_t* part, int length, SonyCamPos* pos) {
    const int field = CHTTPBuffer::Find(part, length, kField, kFieldLength);
    if (field < 0) return false;
    const int colon = CHTTPBuffer::Find(part, length, ":", 1, field + kFieldLength);
    if (colon < 0 || CHTTPBuffer::Find(part, length, "\r", 1, colon + 2) < 0) return false;
    // The zoom digits end 17 bytes after the colon. This keeps the three reads below inside the
    // part, which need not end in a zero byte.
    if (colon + kZoomAt + kDigits > length) return false;
    const char* text = reinterpret_cast<const char*>(part) + colon;
    pos->pan = ReadCamHex(text + kPanAt, kDigits);
    pos->tilt = ReadCamHex(text + kTiltAt, kDigits);
    pos->zoom = ReadCamHex(text + kZoomAt, kDigits);
    return true;
}

// On one side of the middle the units run from 63088 (0 percent) to 65535 (49), on the other from
// 0 (50) to 2448 (100).
int PanPercent(int pan) { return pan < kPanLeft ? 50 + pan * 50 / kPanHalf : (pan - kPanLeft) * 50 / kPanHalf; }
int TiltPercent(int tilt) { return tilt > kTiltUp ? 100 - (tilt - kTiltUp) * 50 / kTiltHalf : 50 - tilt * 50 / kTiltHalf; }
int ZoomPercent(int zoom) { return zoom / kZoomPerPercent; }
// The reverse of PanPercent: 25 percent gives 63088 + 25 * 2448 / 50 = 64312, which PanPercent
// turns back into 25.
int PanUnits(int percent) { return percent < 50 ? kPanLeft + percent * kPanHalf / 50 : (percent - 50) * kPanHalf / 50; }
int TiltUnits(int percent) {
    return percent < 50 ? (50 - percent) * kTiltHalf / 50 : (50 - percent) * kTiltHalf / 50 + 65535;
}
