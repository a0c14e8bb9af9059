#include "drivers/deviceimage/firmwarefiles.h"

#include <algorithm>

#include "platform/filesearch.h"

namespace {

constexpr std::size_t kVersionNameLength = 20;

// The two-digit number at a position of a name, or -1.
int TwoDigits(const std::u16string& name, std::size_t at) {
    const char16_t a = name[at], b = name[at + 1];
    if (a < u'0' || a > u'9' || b < u'0' || b > u'9') return -1;
    return (a - u'0') * 10 + (b - u'0');
}

}  // namespace

std::uint32_t NewestFirmwareVersion(const std::u16string& pattern) {
    std::uint32_t newest = 0;
    for (const platform::FoundFile& file : platform::FindFiles(pattern)) {
        if (file.folder || file.name.starts_with(u'.') || file.name.size() < kVersionNameLength) continue;
        std::uint32_t version = 0;
        bool numbers = true;
        for (std::size_t at : {9u, 12u, 15u, 18u}) {
            const int part = TwoDigits(file.name, at);
            numbers = numbers && part >= 0;
            version = version << 8 | static_cast<std::uint32_t>(std::max(part, 0));
        }
        if (numbers) newest = std::max(newest, version);
    }
    return newest;
}
