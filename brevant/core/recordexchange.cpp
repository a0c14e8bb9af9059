#include "brevant/core/recordexchange.h"

#include "brevant/core/socket/socketqm.h"

int SendRecord(CSocketQM& socket, CQMMSG& record) { return socket.Send(record.MessageSize(), record.Header(), 1); }

const QMT_HEADER* AwaitRecord(CSocketQM& socket) {
    while (socket.IsConnected())
        if (socket.ReceiveMessage() == 1) return reinterpret_cast<const QMT_HEADER*>(socket.CopyBuffer());
    return nullptr;
}
