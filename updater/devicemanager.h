#pragma once
#include <string_view>

// The device manager's load of a built-in driver from its registry key: the key's "Dll" names
// the driver and "Prefix" its device ("FMD" becomes "FMD1:"). The one driver known here is the
// simulated flash media driver, whose NAND image file is the key's "ImageFile" setting (a
// Windows path below the root, "\NAND.IMG" when unset). False when the driver cannot be loaded.
bool ActivateDevice(std::u16string_view registryKey);
