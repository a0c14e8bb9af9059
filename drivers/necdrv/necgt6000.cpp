#include "drivers/necdrv/necgt6000.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <numeric>

namespace {

constexpr CDisplayFamily kFamily{1000, 500, 38400, 0, 2, 2, 16, 4900, 300};
constexpr CSendOnlyStyle kStyle{true, true, false, "SENDING: %s"};

struct CInput {
    const char* name;
    std::uint8_t code;
};
constexpr CInput kInputs[] = {{"RGB1", 0x01},          {"RGB2", 0x02},    {"Video", 0x06},   {"S-Video", 0x0B},
                              {"DVI (Digital)", 0x1A}, {"Viewer", 0x1F},  {"LAN", 0x20},     {"Slot1-1", 0x24},
                              {"Slot1-2", 0x25},       {"Slot2-1", 0x29}, {"Slot2-2", 0x2A}, {"RGB1 (Video)", 0x07},
                              {"RGB2 (S-Video)", 0x0C}};
constexpr int kInputCount = static_cast<int>(std::size(kInputs));

}  // namespace

CNECGT6000::CNECGT6000(CSystemComponentDef* def) : CSendOnlyDisplay(def, kFamily, kStyle) {}

void CNECGT6000::Install() {
    CDisplay::Install();
    for (const CInput& input : kInputs) AddNewSource(CQMString(input.name));
}

void CNECGT6000::QueueFrame(std::initializer_list<std::uint8_t> bytes) {
    std::array<std::uint8_t, 8> frame{};
    std::copy(bytes.begin(), bytes.end(), frame.begin());
    frame[bytes.size()] = static_cast<std::uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0));
    QueueCommand(frame.data(), static_cast<int>(bytes.size()) + 1);
}

int CNECGT6000::SetDisplaySourceActive(int index) {
    // The core passes only the indexes of the sources Install added.
    if (index < 0 || index >= kInputCount) return 0;
    QueueFrame({0x02, 0x03, 0x00, 0x00, 0x02, 0x01, kInputs[index].code});
    return 1;
}

int CNECGT6000::SetDisplayActive(int on) {
    QueuePower(on ? 1 : 0);
    return 1;
}

void CNECGT6000::QueuePower(int on) { QueueFrame({0x02, static_cast<std::uint8_t>(on ? 0x00 : 0x01), 0x00, 0x00, 0x00}); }
