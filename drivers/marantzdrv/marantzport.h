#pragma once
#include "drivers/marantzdrv/marantzcommand.h"
#include "varkel/links/pacedqueue.h"

class CDeviceInterface;

// What the Marantz link and the Marantz disc player, each a port of its own, do alike: send the
// head of their queue and settle a received frame with the command in flight.
namespace marantz {

using CCommandQueue = CPacedQueue<CMarantzCommand>;

// Sends the queue's head, which then waits for its echo; 1 when there was nothing to send or the
// port has no line, else the write's result.
int SendHead(CCommandQueue& queue, CDeviceInterface& port, const char* lockSource);
// Ends the frame in place (NUL for its CR), traces it and ends the wait for its echo; false when
// the frame goes no further (too short, or an ACK or NAK).
bool SettleFrame(CCommandQueue& queue, CDeviceInterface& port, char* frame, int length, const char* lockSource);

}  // namespace marantz
