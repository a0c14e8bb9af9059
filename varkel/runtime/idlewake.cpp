/*
 * Shares one process-wide event between signallers and the loop; each wait clears it, so signals
 * that pile up wake the loop once.
 */
#include "varkel/runtime/idlewake.h"

#include "platform/fdwait.h"
#include "platform/wakeevent.h"

namespace {

platform::WakeEvent& Event() {
    static platform::WakeEvent event;
    return event;
}

}  // namespace

void CIdleWake::Signal() { Event().Signal(); }

bool CIdleWake::Wait(std::uint32_t ms) {
    const bool signalled = platform::WaitReadableReal(Event().Fd(), ms);
    Event().Clear();
    return signalled;
}
