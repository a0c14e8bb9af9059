#include "platform/hidreportdescriptor.h"

#include <algorithm>
#include <array>
#include <vector>

namespace platform {
namespace {

constexpr int kMainItem = 0;
constexpr int kGlobalItem = 1;
constexpr int kInputTag = 8;
constexpr int kOutputTag = 9;
constexpr int kReportSizeTag = 7;
constexpr int kReportIdTag = 8;
constexpr int kReportCountTag = 9;
constexpr int kPushTag = 10;
constexpr int kPopTag = 11;
constexpr std::uint8_t kLongItem = 0xFE;
constexpr std::size_t kMaxPushes = 16;

struct Globals {
    std::uint32_t reportSize = 0;
    std::uint32_t reportCount = 0;
    std::uint32_t reportId = 0;
};

struct Totals {
    // Bits per report number, for inputs and outputs.
    std::array<std::uint64_t, 256> input{};
    std::array<std::uint64_t, 256> output{};
    bool numbered = false;
};

Totals Walk(const std::uint8_t* bytes, std::size_t n) {
    Totals totals;
    Globals globals;
    std::vector<Globals> pushed;
    std::size_t at = 0;
    while (bytes && at < n) {
        const std::uint8_t prefix = bytes[at];
        if (prefix == kLongItem) {
            if (n - at < 3) break;
            at += 3u + bytes[at + 1];
            continue;
        }
        const std::size_t size = (prefix & 3) == 3 ? 4 : prefix & 3;
        if (n - at - 1 < size) break;
        std::uint32_t data = 0;
        for (std::size_t i = 0; i < size; ++i) data |= static_cast<std::uint32_t>(bytes[at + 1 + i]) << (8 * i);
        at += 1 + size;
        const int type = (prefix >> 2) & 3;
        const int tag = prefix >> 4;
        if (type == kMainItem && (tag == kInputTag || tag == kOutputTag)) {
            auto& bits = tag == kInputTag ? totals.input : totals.output;
            bits[globals.reportId & 0xFF] += static_cast<std::uint64_t>(globals.reportSize) * globals.reportCount;
        } else if (type == kGlobalItem) {
            switch (tag) {
                case kReportSizeTag: globals.reportSize = data; break;
                case kReportCountTag: globals.reportCount = data; break;
                case kReportIdTag:
                    globals.reportId = data;
                    totals.numbered = true;
                    break;
                case kPushTag:
                    if (pushed.size() < kMaxPushes) pushed.push_back(globals);
                    break;
                case kPopTag:
                    if (!pushed.empty()) {
                        globals = pushed.back();
                        pushed.pop_back();
                    }
                    break;
                default: break;
            }
        }
    }
    return totals;
}

int Length(const std::array<std::uint64_t, 256>& bits) {
    const std::uint64_t most = *std::max_element(bits.begin(), bits.end());
    if (most == 0) return 0;
    // Beyond any report a device can send; such a descriptor is taken at a sane maximum.
    constexpr std::uint64_t kMaxBytes = 65535;
    return static_cast<int>(std::min((most + 7) / 8, kMaxBytes) + 1);
}

}  // namespace

HidReportLengths ReportLengthsFromDescriptor(const std::uint8_t* bytes, std::size_t n) {
    const Totals totals = Walk(bytes, n);
    return {Length(totals.input), Length(totals.output)};
}

bool DescriptorNumbersReports(const std::uint8_t* bytes, std::size_t n) { return Walk(bytes, n).numbered; }

}  // namespace platform
