#pragma once
#include <cstdint>
#include <optional>
#include <string>

// A zone's state from its status byte in the zone-status reply.
struct HAIZoneStatus {
    bool faulted = false;
    bool ready = true;
    bool trouble = false;
    bool alarm = false;
    bool bypassed = false;
};
// None when the condition or the latched-alarm bits are 3: the zone is left as it is.
std::optional<HAIZoneStatus> HAIDecodeZoneStatus(std::uint8_t status);

// Degrees Fahrenheit of a raw zone temperature (half degrees Celsius from -40), rounded half away
// from zero; none for the raw 0 of a zone without a reading.
std::optional<int> HAIFahrenheit(std::uint8_t raw);
// The same for any raw byte (a thermostat's set points).
int HAIRawToFahrenheit(std::uint8_t raw);
// Whole degrees Fahrenheit as the raw byte, rounded half away from zero, within 0..255.
std::uint8_t HAIRawTemperature(int fahrenheit);

// A thermostat's mode byte (0 off, 1 heat, 2 cool, 3 auto, 4 emergency heat) as the core's HVAC
// state (0 off, 1 heat, 2 emergency heat, 3 cool, 4 auto); emergency heat is heat without a heat
// pump. And back: any other state goes as off.
int HAIThermostatState(std::uint8_t mode, bool heatPump);
std::uint8_t HAIThermostatMode(int state);

// The lighting state of a unit's status value (0 on, 1 off, 100-111 scenes, 150-250 levels); none
// for the values outside the ranges, which leave the unit as it is.
std::optional<int> HAIUnitState(std::uint8_t status);

// A name record: its name type, the object's number and the name.
struct HAINameRecord {
    int type = 0;
    int number = 0;
    std::string name;
};
// The record of a type-11 frame of length L; none when the frame is too short to hold a number.
std::optional<HAINameRecord> HAIParseNameRecord(const std::uint8_t* frame, int length);
