#pragma once

// The values of Enviracom messages and the core's numbers for them.
namespace enviracom {

// The marker of a temperature the thermostat does not have.
constexpr int kNotAvailable = 0x7FFF;

// Signed hundredths of a degree Celsius to whole degrees Fahrenheit and back, rounded half away
// from zero so that temperatures below zero come out right too.
int ToFahrenheit(int hundredthsCelsius);
int FromFahrenheit(int fahrenheit);
// The system switch: the core's HVAC mode on the wire (255 for one the bus has not) and back (5,
// lost, for a value it does not know).
int WireMode(int coreMode);
int CoreMode(int wireMode);
// The program state byte of set-point messages.
int WireProgramState(int coreState);
int CoreProgramState(int wireState);
// The fan byte sent for the core's fan state.
int FanValue(int fanState);
// Equipment status byte 2 as the core's relay bits: 1 heat, 2 cool, 4 fan.
int RelayBits(int status);

}  // namespace enviracom
