/*
 * Fits the shared queue and line framing to a serial port: HasCommand tells whether the line is
 * free and a command waits, ProcessCommand writes one, and ProcessIncomingData feeds received
 * bytes to the framer.
 */
#include "drivers/denondrv/denonavrinterfacers232.h"

#include <memory>

#include "drivers/denondrv/denonavrcommand.h"
#include "drivers/denondrv/denonavrmodel.h"

namespace {
constexpr const char* kSource = "denonavri";
}  // namespace

CDenonAVRInterfaceRS232::CDenonAVRInterfaceRS232(CDeviceInterfaceDef* def) : CDenonAVRInterface(def) {
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
}

// A line that comes up starts afresh and asks the receivers whether they are on.
void CDenonAVRInterfaceRS232::Connected(int connected) {
    if (connected) {
        // Commands left from before the line came up are dropped first, so that stale ones do not
        // go ahead of the power query.
        ClearCommands();
        AddCommand(new CDenonAVRCommand("PW?"));
    }
    CDenonAVRInterface::Connected(connected);
}

int CDenonAVRInterfaceRS232::CanAccept(int typeId) { return denon::FindReceiverModel(typeId) ? 1 : 0; }

int CDenonAVRInterfaceRS232::HasCommand() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    return ReadyToSend(".") && CommandCount() > 0 ? 1 : 0;
}

int CDenonAVRInterfaceRS232::ProcessCommand() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    std::unique_ptr<CDenonAVRCommand> command(TakeNextCommand());
    if (!command) return 1;
    if (!CommThread()) return 1;
    TraceSend(*command);
    // The key is set before writing, so even an immediate reply finds it.
    AwaitReply(*command);
    return Write(command->Text(), command->Length());
}

int CDenonAVRInterfaceRS232::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    ReceiveSerialBytes(bytes, n);
    return 1;
}
