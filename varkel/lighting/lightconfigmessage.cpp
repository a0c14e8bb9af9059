// The configuration client's messages: no configuration client connects to this core, so the
// call log keeps them.
#include "varkel/runtime/calllog.h"
#include "varkel/lighting/lightdevicectlr.h"
#include "varkel/runtime/narrowtext.h"

void CLightDeviceCtlr::AddConfigMessage(int client, int sink, int state, const CQMString& text, int deviceId) {
    CCallLog::Record("AddConfigMessage(%d, %d, %d, %s, %d)", client, sink, state, NarrowText(text).c_str(), deviceId);
}
