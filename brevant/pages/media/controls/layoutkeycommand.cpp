#include "brevant/pages/media/controls/layoutkeycommand.h"

#include "brevant/core/controldef.h"
#include "common/serversend.h"

bool CLayoutKeyCommand::IsPressAndRelease() const { return (styleFlags & CControlDef::kPressReleaseMode) != 0; }

bool CLayoutKeyCommand::Send(int command) const {
    if (!IsPressAndRelease()) {
        if (command != controlID) return false;
        SendInts(0, kMsgClick, {controlID, context});
        return true;
    }
    if (command != kPressCommand && command != kReleaseCommand) return false;
    SendInts(0, kMsgKey, {context, keyValue, command == kPressCommand ? kPressed : kReleased});
    return true;
}
