#include "drivers/pooldrv/poolnames.h"

#include <array>
#include <string_view>

#include "common/qmmsg.h"
#include "common/qmtypes.h"

namespace pool {
namespace {

constexpr std::array<const char*, kNamesLong> kNames = {
    "Aerator", "Air Blower", "Aux 1", "Aux 2", "Aux 3", "Aux 4", "Aux 5", "Aux 6", "Aux 7", "Aux 8",
    "Aux 9", "Aux 10", "Backwash", "Back Light", "BBQ Light", "Beach Light", "Booster Pump",
    "Bug Light", "Cabana Lights", "Chemical Feeder", "Chlorinator", "Cleaner", "Color Wheel",
    "Deck Light", "Drain Line", "Drive Light", "Edge Pump", "Entry Light", "Fan", "Fiber Optic",
    "Fiber Works", "Fill Line", "Floor Cleaner", "Fogger", "Fountain", "Fountain 1", "Fountain 2",
    "Fountain 3", "Fountains", "Front Light", "Garden Lights", "Gazebo Lights", "High Speed",
    "High Temp", "House Light", "Jets", "Lights", "Low Speed", "Low Temp", "Malibu Lights", "Mist",
    "Music", "[NOT USED]", "Ozonator", "Path Lights", "Patio Lights", "Perimeter Lights", "PG2000",
    "Pond Light", "Pond Pump", "Pool", "Pool High", "Pool Light", "Pool Low", "Pool SAM",
    "Pool SAM 1", "Pool SAM 2", "Pool SAM 3", "Security Light", "Slide", "Solar", "Spa", "Spa High",
    "Spa Light", "Spa Low", "Spa SAL", "Spa SAM", "Spa Waterfall", "Spillway", "Sprinklers",
    "Stream", "Statue Light", "Swim Jets", "Water Feature", "Water Feature Light", "Waterfall",
    "Waterfall 1", "Waterfall 2", "Waterfall 3", "Whirlpool", "Waterfall Light", "Yard Light",
    "AuxEx", "Feature 1", "Feature 2", "Feature 3", "Feature 4", "Feature 5", "Feature 6",
    "Feature 7", "Feature 8",
};
static_assert(std::string_view(kNames[kNamesShort - 1]) == "Yard Light");

struct CColor {
    const char* name;
    COLORREF color;
};
constexpr std::array<CColor, kColorCount> kColors = {{
    {"White", RGB(255, 255, 255)},
    {"Light Green", RGB(160, 255, 160)},
    {"Green", RGB(0, 255, 80)},
    {"Cyan", RGB(0, 255, 200)},
    {"Blue", RGB(100, 140, 255)},
    {"Lavender", RGB(230, 130, 255)},
    {"Magenta", RGB(255, 0, 128)},
    {"Light Magenta", RGB(255, 180, 210)},
}};

}  // namespace

CQMString CircuitTableName(int code, int size) {
    if (code < 1 || code > size || code > kNamesLong) return CQMString("Unknown");
    return CQMString(kNames[static_cast<std::size_t>(code - 1)]);
}

void PutColorSet(CQMMSG* msg) {
    if (!msg) return;
    msg->PutInt(kColorCount);
    for (const CColor& color : kColors) {
        msg->PutString(CQMString(color.name));
        msg->PutColor(color.color);
    }
}

}  // namespace pool
