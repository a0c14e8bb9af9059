#include "drivers/haidrv/haireplies.h"

#include <algorithm>
#include <cmath>

std::optional<HAIZoneStatus> HAIDecodeZoneStatus(std::uint8_t status) {
    HAIZoneStatus zone;
    switch (status & 0x03) {
    case 1:
        zone.faulted = true;
        zone.ready = false;
        break;
    case 2:
        zone.trouble = true;
        break;
    case 3:
        return std::nullopt;
    default:
        break;
    }
    switch ((status >> 2) & 0x03) {
    case 1:
        zone.faulted = true;
        zone.alarm = true;
        break;
    case 3:
        return std::nullopt;
    default:
        break;
    }
    switch ((status >> 4) & 0x03) {
    case 2:
        zone.faulted = false;
        zone.ready = true;
        zone.bypassed = true;
        break;
    case 3:
        zone.bypassed = true;
        break;
    default:
        break;
    }
    return zone;
}

int HAIRawToFahrenheit(std::uint8_t raw) { return static_cast<int>(std::lround((raw / 2.0 - 40.0) * 1.8 + 32.0)); }

std::optional<int> HAIFahrenheit(std::uint8_t raw) {
    if (raw == 0) return std::nullopt;
    return HAIRawToFahrenheit(raw);
}

std::uint8_t HAIRawTemperature(int fahrenheit) {
    const long raw = std::lround(((fahrenheit - 32) * 5.0 / 9.0 + 40.0) * 2.0);
    return static_cast<std::uint8_t>(std::clamp(raw, 0L, 255L));
}

int HAIThermostatState(std::uint8_t mode, bool heatPump) {
    switch (mode) {
    case 1: return 1;
    case 2: return 3;
    case 3: return 4;
    case 4: return heatPump ? 2 : 1;
    default: return 0;
    }
}

std::uint8_t HAIThermostatMode(int state) {
    switch (state) {
    case 1: return 1;
    case 2: return 4;
    case 3: return 2;
    case 4: return 3;
    default: return 0;
    }
}

std::optional<HAINameRecord> HAIParseNameRecord(const std::uint8_t* frame, int length) {
    // The type byte, the name type and at least a one-byte number.
    if (!frame || length < 3) return std::nullopt;
    HAINameRecord record;
    record.type = frame[3];
    const int nameLength = record.type == 1 || record.type == 7 ? 15 : record.type >= 2 && record.type <= 6 ? 12 : 0;
    int nameAt = 5;
    if (length > nameLength + 4) {
        record.number = frame[4] << 8 | frame[5];
        nameAt = 6;
    } else {
        record.number = frame[4];
    }
    // The message's last byte ends the name, whatever it holds.
    for (int i = nameAt; i < length + 1 && frame[i] != 0; ++i) record.name += static_cast<char>(frame[i]);
    return record;
}

std::optional<int> HAIUnitState(std::uint8_t status) {
    if (status == 0) return 1;
    if (status == 1) return 0;
    if (status >= 2 && status <= 13) return 100 + status - 2;
    if (status >= 100 && status <= 200) return 150 + status - 100;
    return std::nullopt;
}
