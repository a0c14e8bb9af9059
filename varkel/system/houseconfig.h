#pragma once

class CSystemComponent;
struct CHouseComponent;

// The configuration records a house file gives: a lighting controller's sub-device record goes to
// its SetKNXConfig, a single-set-point thermostat's to its SetTStatSpecificData, as if the
// configuration client had sent them.
void ApplyHouseConfig(CSystemComponent* component, const CHouseComponent& entry);
