/*
 * Sets up the serial link that the D2 and its tuner share: the options go to CLinePort, CanAccept
 * limits the clients to those two types, and DispatchLine hands a reply to the parser of the
 * client's run-time type.
 */
#include "drivers/anthemdrv/anthemi.h"

#include "drivers/anthemdrv/anthemd2.h"
#include "drivers/anthemdrv/anthemtuner.h"

namespace {
// Neither queue has a limit, and a line keeps every byte before its LF.
const CLinePort::Options kAnthemLine = {
    .source = "anthemi",
    .bufferSize = CAnthemInterface::kBufferSize,
    .deliveryLine = 423,
    .overflowLine = 429,
    .queueLimit = 0,
    .commandLimitLine = 0,
    .pollLimitLine = 0,
    .terminator = "\n",
    .crOrLfEnds = false,
};
}  // namespace

CAnthemInterface::CAnthemInterface(CDeviceInterfaceDef* def) : CLinePort(def, kAnthemLine) {
    SetDefaultSerial(0, 19200, 0, 0, 8, 1);
}

int CAnthemInterface::CanAccept(int typeId) {
    return typeId == CAnthemD2::kType || typeId == CAnthemTuner::kType ? 1 : 0;
}

// A line meant for one client does no harm at the other: the controller's parser takes only 'P'
// lines and the tuner's only 'T' lines.
void CAnthemInterface::DispatchLine(CBridgeClient* client, const std::string& line) {
    if (auto* controller = dynamic_cast<CAnthemD2*>(client)) controller->ParseAnthemReply(line);
    else if (auto* tuner = dynamic_cast<CAnthemTuner*>(client)) tuner->ParseReply(line);
}
