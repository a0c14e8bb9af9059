#pragma once
#include "common/qmstring.h"

// The controller's identity for the providers: its first network adapter's MAC address as 12
// upper-case hexadecimal digits. Throws the CQMString "No network adapters found. MAC cannot be
// determined." when it has none.
CQMString GetMACAddressText();
