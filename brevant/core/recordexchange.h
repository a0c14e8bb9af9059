#pragma once
#include "common/qmmsg.h"

class CSocketQM;

// Records over the panel's socket wrapper for the short exchanges before a remote login.

// Header and data in one send, parked when the network cannot take them yet.
int SendRecord(CSocketQM& socket, CQMMSG& record);
// Polls for the next whole record: a view valid until the next read, or null once the link has
// closed (the wrapper's silence time-out closes it too).
const QMT_HEADER* AwaitRecord(CSocketQM& socket);
