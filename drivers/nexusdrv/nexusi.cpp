#include "drivers/nexusdrv/nexusi.h"

#include "drivers/nexusdrv/nexusc6.h"
#include "drivers/nexusdrv/nexustuner.h"

namespace {
const CLinePort::Options kNexusLine = {
    .source = "nexusi",
    .bufferSize = CNexusInterface::kBufferSize,
    .deliveryLine = 403,
    .overflowLine = 409,
    .queueLimit = 256,
    .commandLimitLine = 144,
    .pollLimitLine = 162,
    .terminator = "",
    .crOrLfEnds = true,
};
}  // namespace

CNexusInterface::CNexusInterface(CDeviceInterfaceDef* def) : CLinePort(def, kNexusLine) {
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
}

int CNexusInterface::CanAccept(int typeId) {
    return (typeId >= CNexusC6::kType6 && typeId <= CNexusC6::kType18) ||
                   (typeId >= CNexusTuner::kTypeAmFm && typeId <= CNexusTuner::kTypeInternal)
               ? 1
               : 0;
}

void CNexusInterface::DispatchLine(CBridgeClient* client, const std::string& line) {
    if (auto* controller = dynamic_cast<CNexusC6*>(client)) controller->ParseZoneReply(line);
    else if (auto* tuner = dynamic_cast<CNexusTuner*>(client)) tuner->ParseReply(line);
}
