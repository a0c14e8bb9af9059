#pragma once

class CSystemComponent;
struct CHouseComponent;

// The configuration records a house file gives: a lighting controller's sub-device record goes to
// its SetKNXConfig, a single-set-point thermostat's to its SetTStatSpecificData and an I/O
// controller's to its SetConfig and a screen's (a remote's, a keypad's) to its SetUIConfig, as if
// the configuration client had sent them; the objects the record names by name go in by their ids.
void ApplyHouseConfig(CSystemComponent* component, const CHouseComponent& entry);

// The points a house file lists for an I/O controller; one it holds by that name already (from its
// saved data) is kept as it is.
void AddHousePoints(CSystemComponent* component, const CHouseComponent& entry);

// The zones a house file lists for an irrigation controller; one it holds by that name already
// (from its saved data) is kept as it is.
void AddHouseZones(CSystemComponent* component, const CHouseComponent& entry);
