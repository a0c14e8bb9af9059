// The LynX-10's decoded power-line reports: addresses, functions with or without their units,
// dim counts, presets and the extended dimmer status.
#include <cstdio>

#include "drivers/x10drv/lynx10.h"
#include "drivers/x10drv/x10text.h"

namespace {

constexpr int kMaxUnits = 127;

std::string Format(const char* format, int a, int b = 0, int c = 0, int d = 0) {
    char text[96];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    return text;
}

char House(std::uint8_t byte) { return static_cast<char>('A' + byte); }

// " %c%d" for each unit byte in [from, to).
std::string UnitList(char house, const std::uint8_t* payload, int from, int to) {
    std::string text;
    for (int i = from; i < to; ++i) text += Format(" %c%d", house, payload[i] + 1);
    return text;
}

}  // namespace

void CLynx10Controller::DecodePayload(const std::uint8_t* payload, int n) {
    Tracer().Trace("LYNX10 X-10PACKET: %d BYTES: %s", n, x10::HexJoined(payload, n).c_str());
    if (n < 1) return;
    std::string text;
    switch (payload[0]) {
        case 0x00: text = "Command Fail"; break;
        case 0x01: text = "Command Success"; break;
        case 0x08: text = DecodeAddressing(payload, n); break;
        case 0x10:
        case 0x11:
            if (n < 3) {
                text = "Invalid X10 Packet";
                break;
            }
            text = std::string("All Units ") + (payload[0] == 0x10 ? "OFF" : "ON") + " House Code " + House(payload[1]);
            ReportHouseState(House(payload[1]), payload[0] == 0x10 ? CLightingDevice::kOff : CLightingDevice::kOn);
            break;
        case 0x12:
        case 0x13: text = DecodeSwitch(payload, n); break;
        case 0x14:
        case 0x15: text = DecodeDimCount(payload, n); break;
        case 0x16: text = "All Lights of (no appliances)"; break;
        case 0x1A:
        case 0x1B: {
            if (n < 2) {
                text = "Invalid X10 Packet";
                break;
            }
            const bool upper = payload[0] == 0x1B;
            text = Format(upper ? "Preset DIM1 (%d)" : "Preset DIM0 (%d)", payload[1] + (upper ? 16 : 0));
            ApplyToLastAddressed(CLightingDevice::kPreset + payload[1] + (upper ? 16 : 0));
            break;
        }
        case 0x1D:
            text = "Status Report : ON";
            ApplyToLastAddressed(CLightingDevice::kOn);
            break;
        case 0x1E:
            text = "Status Report : OFF";
            ApplyToLastAddressed(CLightingDevice::kOff);
            break;
        case 0x1F: text = "Status Query"; break;
        case 0x20: text = "All units off all House Codes"; break;
        case 0x21: text = "All Lights off all House Codes"; break;
        case 0x22: text = "All Lights on all House Codes"; break;
        case 0x29: text = "Legacy Preset Dim"; break;
        case 0x31: text = DecodeExtended(payload, n); break;
        case 0xB8: text = "Dimmer Status Response"; break;
        default: text = "UnHandled X10 Message"; break;
    }
    Tracer().Trace("X10: %s", text.c_str());
}

bool CLynx10Controller::IsLastHouse(char house) { return house == LastHouse(); }

// A single dimmer addressed alone is asked for its level, unless it was asked a moment ago.
std::string CLynx10Controller::DecodeAddressing(const std::uint8_t* payload, int n) {
    const int nUnits = n - 3;
    if (n < 3 || nUnits > kMaxUnits) return "Invalid X10 Packet";
    const char house = House(payload[1]);
    ForgetLastAddressed();
    for (int i = 0; i < nUnits; ++i) RememberAddress(house, payload[2 + i] + 1);
    if (nUnits == 1)
        if (CX10Device* device = X10DeviceAt(house, payload[2] + 1);
            device && (device->TypeID() == CX10Device::kDimmer || device->TypeID() == CX10Device::kComposeDimmer) &&
            !device->LevelQueryRecent()) {
            QueryDimmerLevel(house, payload[2] + 1);
            device->MarkLevelQuery();
        }
    return "Addressing Units :" + UnitList(house, payload, 2, 2 + nUnits);
}

std::string CLynx10Controller::DecodeSwitch(const std::uint8_t* payload, int n) {
    if (n < 3) return "Invalid X10 Packet";
    const int state = payload[0] == 0x12 ? CLightingDevice::kOn : CLightingDevice::kOff;
    const char* name = payload[0] == 0x12 ? "ON" : "OFF";
    const char house = House(payload[1]);
    if (n == 3) {
        if (!IsLastHouse(house)) return "Invalid X10 Packet";
        ApplyToLastAddressed(state);
        return std::string("Device(s) ") + name + " : Using last addresses";
    }
    for (int i = 2; i < n - 1; ++i) ReportUnitState(house, payload[i] + 1, state);
    return std::string("Device(s) ") + name + " :" + UnitList(house, payload, 2, n - 1);
}

std::string CLynx10Controller::DecodeDimCount(const std::uint8_t* payload, int n) {
    if (n < 4) return "Invalid X10 Packet";
    const int count = payload[0] == 0x14 ? -payload[n - 1] : payload[n - 1];
    const char house = House(payload[1]);
    if (n == 4) {
        if (!IsLastHouse(house)) return "Invalid X10 Packet";
        ApplyDimStepsToLastAddressed(count);
        return Format("Change Dim Device(s) count = %d : Using last addresses", count);
    }
    for (int i = 2; i < n - 2; ++i) ReportUnitDimSteps(house, payload[i] + 1, count);
    return Format("Change Dim Device(s) count = %d : ", count) + UnitList(house, payload, 2, n - 2);
}

// Only the dimmer-status form (six bytes ending 0x38) is acted on: its fifth byte carries the level.
std::string CLynx10Controller::DecodeExtended(const std::uint8_t* payload, int n) {
    if (n != 6 || payload[5] != 0x38) return "Extended Code 1";
    const char house = House(payload[1]);
    const int unit = payload[2] + 1;
    const int d = payload[4];
    std::string text;
    if ((d + 9) % 256 <= 72) {
        ReportUnitState(house, unit, CLightingDevice::kOff);
        text = Format("Levitron Dimmer Off %c%d", house, unit);
    } else {
        const int v = (d + 128) % 256;
        const int percent = v * 100 / 63;
        if (percent > 100) {
            text = Format("Ignoring Level %d", percent);
        } else {
            ReportUnitState(house, unit, percent + CLightingDevice::kDimmed);
            text = Format("Levitron Dim Level %c%d -> %d (%d %%)", house, unit, v - 137, percent);
        }
    }
    if (CX10Device* device = X10DeviceAt(house, unit)) device->UnmarkLevelQuery();
    Tracer().Trace("%s", text.c_str());
    return "Extended Code 1";
}
