#pragma once
#include "platform/registrykey.h"

struct TesselState;

// The device's start-up list, HKEY_LOCAL_MACHINE "Init": Launch<n> the program, Depend<n> the
// entries that must run first (16-bit numbers), n = 20, 30, 40 ...

// Puts this program in the list once per run: in its own old slot, else in the first free one,
// depending on the DEVICE.EXE and GWES.EXE entries found before it.
void AddToLaunchList(TesselState& state);
void WriteLaunchEntry(int deviceEntry, int gwesEntry, platform::RegistryKey& init, int n);
