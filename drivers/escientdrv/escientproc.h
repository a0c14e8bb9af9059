#pragma once
#include <cstdint>

#include "drivers/escientdrv/escient.h"

class CEscientDVD;
class CEscientMP3;
class CGeneralCommThread;
class CTraceProducer;

// The base of the multi-step exchanges with an Escient server: each runs once, synchronously, on
// the server's link thread with its socket, reading the replies itself byte by byte (so lines it
// reads never reach the component), then, where it has one, completes on the core's idle thread.
class CEscientProc {
public:
    static constexpr std::uint32_t kPollMs = 10;
    static constexpr std::uint32_t kFlushMs = 5000;
    static constexpr int kFlushChunk = 128;
    static constexpr std::uint32_t kAckMs = 1000;

    CEscientProc() = default;
    virtual ~CEscientProc() = default;
    CEscientProc(const CEscientProc&) = delete;
    CEscientProc& operator=(const CEscientProc&) = delete;

    // Keeps the socket and the owner (a music or a movie server); nonzero when there is an owner
    // and the socket is valid.
    virtual int DoProc(int socket, CEscientMP3* music, CEscientDVD* movie);
    // On the idle thread, after the run.
    virtual void Complete(CEscientMP3*, CEscientDVD*) {}
    // The command in one send, traced and counted on the owner's statistics; 0 on a short write.
    virtual int Send(const CEscientCommand& command);

    // Reads and drops what is waiting, for up to kFlushMs; 0 on a socket error.
    int FlushInput();
    // The next ESCX line (with its carriage return) into the buffer within timeoutMs; lines of
    // other kinds are dropped and counted as receive errors. 0 on a time-out, a full buffer, a
    // broken connection or the link's stop.
    int ReadMessage(CEscientBuffer* buffer, std::uint32_t timeoutMs);
    // The next line that is not a play status.
    int ReadReply(CEscientBuffer* buffer, std::uint32_t timeoutMs);
    // The acknowledgement of the last command: 1 for (1, 1), 0 at once for (1, 2) to (1, 11),
    // 0 when none came in time.
    int WaitAck(std::uint32_t timeoutMs);
    void TraceText(const char* text);

protected:
    int Socket() const { return m_nSocket; }
    CEscientMP3* Music() const { return m_pMusic; }
    CEscientDVD* Movie() const { return m_pMovie; }
    CTraceProducer* Trace() const;
    CGeneralCommThread* Comm() const;
    // The command built and sent, then its acknowledgement.
    int SendAcked(const CEscientCommand& command, std::uint32_t ackMs);

private:
    int m_nSocket = -1;
    CEscientMP3* m_pMusic = nullptr;
    CEscientDVD* m_pMovie = nullptr;
};

// A reply line parsed (without its carriage return).
CEscientParser ParseReply(const CEscientBuffer& buffer);
