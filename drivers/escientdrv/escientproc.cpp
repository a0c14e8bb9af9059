/*
 * Carries one exchange over the server's socket: a command goes out through Send, and three
 * readers built on each other take in what comes back. ReadMessage cuts a single line from the
 * stream, ReadReply passes over play statuses, and WaitAck picks the acknowledgement out of the
 * replies. DoProc has to run first, because the others work on the socket and owner it stores.
 * Each reader hands its remaining time to the one below, so skipped lines do not restart the wait.
 */
#include "drivers/escientdrv/escientproc.h"

#include <algorithm>

#include "common/qmtime.h"
#include "drivers/escientdrv/escientdvd.h"
#include "drivers/escientdrv/escientmp3.h"
#include "platform/tcpsocket.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/qmtimer.h"

namespace {

constexpr int kPlayStatusClass = 2;
constexpr int kPlayStatusCode = 4;
constexpr int kAckClass = 1;
constexpr int kAck = 1;
constexpr int kLastNak = 11;
constexpr int kAckBuffer = 128;

}  // namespace

CEscientParser ParseReply(const CEscientBuffer& buffer) {
    int length = buffer.Length();
    if (length > 0 && buffer.Data()[length - 1] == '\r') --length;
    return CEscientParser(buffer.Data(), length);
}

// The values are stored before the check, so they are set even when the result is 0.
int CEscientProc::DoProc(int socket, CEscientMP3* music, CEscientDVD* movie) {
    m_nSocket = socket;
    m_pMusic = music;
    m_pMovie = movie;
    return (music || movie) && socket >= 0 ? 1 : 0;
}

// The music server goes first if both owners are set; with neither the result is null, which
// callers test for.
CTraceProducer* CEscientProc::Trace() const {
    if (m_pMusic) return m_pMusic;
    return m_pMovie;
}

CGeneralCommThread* CEscientProc::Comm() const {
    if (m_pMusic) return m_pMusic;
    return m_pMovie;
}

void CEscientProc::TraceText(const char* text) {
    if (CTraceProducer* trace = Trace()) trace->Trace("%s", text);
}

int CEscientProc::Send(const CEscientCommand& command) {
    char buffer[CEscientCommand::kSendBuffer] = {};
    int length = 0;
    // A command that does not encode sends nothing and is not counted as a send error, unlike a
    // short write below.
    if (m_nSocket < 0 || !command.Encode(buffer, sizeof buffer, &length)) return 0;
    if (platform::SocketSend(m_nSocket, buffer, length) != length) {
        if (CGeneralCommThread* comm = Comm()) comm->AddNSendErrors();
        return 0;
    }
    if (CTraceProducer* trace = Trace(); trace && trace->TraceOn())
        trace->Trace("SEND: %.*s", length - 1, buffer);
    if (CGeneralCommThread* comm = Comm()) {
        comm->AddNSends();
        comm->AddNBytesSent(length);
    }
    return 1;
}

int CEscientProc::SendAcked(const CEscientCommand& command, std::uint32_t ackMs) {
    return Send(command) && WaitAck(ackMs) ? 1 : 0;
}

// Running out of time also gives 1, so after a steady stream of kFlushMs some input may still be
// waiting.
int CEscientProc::FlushInput() {
    CQMTimer timer;
    char bytes[kFlushChunk];
    while (timer.Elapsed() < kFlushMs) {
        const int waiting = platform::SocketBytesWaiting(m_nSocket);
        if (waiting < 0) return 0;
        if (waiting == 0) return 1;
        const int got = platform::SocketRecv(m_nSocket, bytes, std::min(waiting, kFlushChunk));
        if (got <= 0) return 0;
        // A read that did not fill the chunk has probably caught up with the server, so the pause
        // lets the rest of a line arrive before the next check. With 300 bytes waiting the reads
        // are 128, 128 and 44, and only the last one pauses.
        if (got < kFlushChunk) QMSleep(kPollMs);
    }
    return 1;
}

int CEscientProc::ReadMessage(CEscientBuffer* buffer, std::uint32_t timeoutMs) {
    if (!buffer) {
        AssertWrap("escientproc", 192);
        return 0;
    }
    buffer->Clear();
    CGeneralCommThread* comm = Comm();
    CQMTimer timer;
    while (timer.Elapsed() < timeoutMs) {
        // The link's stop ends the wait at once.
        if (comm && comm->ShutDownFlag()) return 0;
        const int waiting = platform::SocketBytesWaiting(m_nSocket);
        if (waiting < 0) return 0;
        if (waiting == 0) {
            char peek;
            if (platform::SocketPeek(m_nSocket, &peek, 1) == 0) return 0;  // the server closed
            QMSleep(kPollMs);
            continue;
        }
        // Reading single bytes stops right behind the carriage return, so the following line stays
        // in the socket for the next reader.
        for (int i = 0; i < waiting; ++i) {
            char byte = 0;
            if (platform::SocketRecv(m_nSocket, &byte, 1) != 1) {
                AssertWrap("escientproc", 219);
                return 0;
            }
            if (comm) {
                comm->AddNReceives();
                comm->AddNBytesReceived(1);
            }
            // A line too long for the buffer ends the read here, with its remainder still in the
            // socket.
            if (!buffer->PutByte(byte)) return 0;
            if (byte != '\r') continue;
            const CEscientParser line = ParseReply(*buffer);
            // The length includes the carriage return. A rejected line is counted and cleared, and
            // the search goes on within the same time limit.
            if (buffer->Length() > 3 && line.IsEscient()) return 1;
            if (comm) comm->AddNReceiveErrors();
            buffer->Clear();
        }
    }
    TraceText("Response TimeOut");
    return 0;
}

int CEscientProc::ReadReply(CEscientBuffer* buffer, std::uint32_t timeoutMs) {
    CQMTimer timer;
    while (timer.Elapsed() < timeoutMs) {
        // With a limit of 1000 ms and a play status after 300 ms, the next read gets 700 ms.
        if (!ReadMessage(buffer, timeoutMs - timer.Elapsed())) return 0;
        const CEscientParser line = ParseReply(*buffer);
        if (line.MessageClass() != kPlayStatusClass || line.MessageCode() != kPlayStatusCode) return 1;
    }
    return 0;
}

int CEscientProc::WaitAck(std::uint32_t timeoutMs) {
    CEscientBuffer buffer(kAckBuffer);
    CQMTimer timer;
    while (timer.Elapsed() < timeoutMs) {
        if (!ReadReply(&buffer, timeoutMs - timer.Elapsed())) return 0;
        const CEscientParser line = ParseReply(buffer);
        // Lines of another class are lost here, so a command's data can be read only if it follows
        // the acknowledgement, the order ReadPage relies on.
        if (line.MessageClass() != kAckClass) continue;
        const int code = line.MessageCode();
        if (code == kAck) return 1;
        // A code outside 1 to 11 is neither an acceptance nor a refusal, and the wait continues.
        if (code >= 2 && code <= kLastNak) return 0;
    }
    return 0;
}
