#pragma once
#include <cstdint>
#include <memory>

#include "common/qmstring.h"
#include "platform/socket.h"

// The standard short description of a socket error code; "Unknown." for any other code.
const char* WinsockErrorText(int code);
// The text of this thread's last socket error; its code goes to *code when one is given.
const char* LastSocketErrorText(int* code = nullptr);

// A small TCP client of the panel for the short exchanges before a remote login. It connects at
// once, parks output the network cannot take yet, and cuts the input into complete records
// while watching for silence. Everything is polled on the caller's thread.
//
// Destroying the wrapper never closes the socket, so a connected handle can be handed to
// another owner; call Close first to end the link.
class CSocketQM {
public:
    static constexpr int kPendingSize = 20000;
    static constexpr int kFlushStep = 1400;
    static constexpr std::int32_t kMaxRecordSize = 2000000;
    static constexpr std::uint32_t kCompletionMs = 250;

    CSocketQM(const std::uint8_t address[4], std::uint16_t port, int timeoutMs);
    CSocketQM(const char* address, std::uint16_t port, int timeoutMs);
    CSocketQM(const CSocketQM&) = delete;
    CSocketQM& operator=(const CSocketQM&) = delete;
    virtual ~CSocketQM() = default;

    int Send(int length, const void* data, int queueIfBlocked);
    int FlushPending();
    int Receive(int minimum);
    int ReceiveMessage();
    void Close(const char* reason);
    void SetBlocking(int blocking);
    void SetNoDelay(int noDelay);
    int GrowReceiveBuffer(int size);
    int GrowCopyBuffer(int size);
    int AppendPending(int length, const void* data);

    int IsOk() const { return m_bOk; }
    int IsConnected() const { return m_bConnected; }
    const CQMString& ErrorText() const { return m_strError; }
    platform::SocketHandle Handle() const { return m_hSocket; }
    // What the last successful read handed out, valid until the next read or Close.
    const std::uint8_t* CopyBuffer() const { return m_pCopy.get(); }
    // How many bytes the last Receive handed out.
    int ReceivedCount() const { return m_nLastRecv; }
    const CQMString& AddressAndPort() const { return m_strAddressAndPort; }
    int PendingCount() const { return m_nPending; }

private:
    void Connect();
    void Fail(const char* text);
    void SetSocketError(const char* call);
    int HandOut(int count);
    int TakeRecord();
    int ReadMore(int count);
    void DropPending(int count);

    platform::SocketHandle m_hSocket = platform::kNoSocket;
    int m_bOk = 0;
    CQMString m_strError;
    int m_nTimeout;
    std::uint8_t m_address[4] = {};
    std::uint16_t m_nPort;
    CQMString m_strAddress;
    CQMString m_strAddressAndPort;
    int m_bConnected = 0;
    int m_bBlocking = 0;
    int m_bNoDelay = 1;
    std::uint32_t m_dwLastByte;
    std::unique_ptr<std::uint8_t[]> m_pReceive;
    int m_nReceiveCapacity = 0;
    int m_nReceiveFill = 0;
    std::unique_ptr<std::uint8_t[]> m_pCopy;
    int m_nCopyCapacity = 0;
    int m_nLastRecv = 0;
    std::uint8_t m_pending[kPendingSize] = {};
    int m_nPending = 0;
};
