#pragma once
#include "common/qmstring.h"

class CLightingKeypad;

// The lighting server's keypad of a UPB device.
namespace pcs {

// A copy of the template (an empty keypad of the type when there is none), added to the server.
void AddDeviceKeypad(const CLightingKeypad* pattern, int typeId, int sysCompId, int deviceId, const CQMString& name,
                     int notify);
void RenameDeviceKeypad(int sysCompId, int deviceId, const CQMString& name);

}  // namespace pcs
