#pragma once

// The channels of a component that the event history keeps (CHistoryLog), one list for every
// writer and every reader: the thermostats write theirs, the security, pool and irrigation
// drivers will write the others, and the panels' history pages read them. Values: temperatures
// in degrees Celsius, states 0 or 1, a mode or state word as the component gives it.
namespace historychannels {

// Core events (CEventLogger::WriteEvent: its text; CEventServer::RegisterEvent: the event's
// number plus kAutomationEvent, with its value).
constexpr int kEventText = 1;
constexpr int kAutomationEvent = 10000;

// Thermostats.
constexpr int kRoomTemp = 100;
constexpr int kHeatSetpoint = 101;
constexpr int kCoolSetpoint = 102;
constexpr int kSetpoint = 103;
constexpr int kHeatRelay = 110;
constexpr int kCoolRelay = 111;
constexpr int kFanRelay = 112;
constexpr int kHVACState = 113;

// Security: a partition's state bits and its events (text), a zone's faulted state.
constexpr int kPartitionState = 200;
constexpr int kPartitionEvent = 201;
constexpr int kZoneFaulted = 202;

// Pool: the water and air temperatures, a circuit's and the heater's on state, the chemistry.
constexpr int kPoolTemp = 300;
constexpr int kSpaTemp = 301;
constexpr int kAirTemp = 302;
constexpr int kCircuitOn = 310;
constexpr int kHeaterOn = 311;
constexpr int kChemistryPH = 320;
constexpr int kChemistryORP = 321;

// Irrigation: a controller's state, a zone's running state.
constexpr int kIrrigationState = 400;
constexpr int kIrrigationZoneRunning = 401;

}  // namespace historychannels
