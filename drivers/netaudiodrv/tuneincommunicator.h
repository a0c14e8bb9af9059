#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "common/qmstring.h"
#include "drivers/netaudiodrv/socketlink.h"
#include "drivers/netaudiodrv/tuneinopml.h"
#include "varkel/runtime/traceproducer.h"


// Whether a URL or path taken from an answer holds a space or a control character, which would
// change the request line it goes in.

// Where the directory answers and what each request names: settings, partner id and serial
// empty by default.
struct TuneInDirectory {
    CQMString host;
    CQMString partnerId;
    CQMString serial;
};

// One request to the directory: sends it, reads the whole answer and builds its nodes into the
// list given, in one go. Throws the failure text (CQMString), traced.
class CCommunicatorTuneIn : public CTraceProducer {
public:
    static constexpr int kPort = 80;
    static constexpr int kConnectMs = 60000;
    static constexpr std::uint32_t kAnswerMs = 100000;

    CCommunicatorTuneIn(const TuneInDirectory& directory, const CQMString& path, OpmlNodesTuneIn& nodes);
    ~CCommunicatorTuneIn() override;
    CCommunicatorTuneIn(const CCommunicatorTuneIn&) = delete;
    CCommunicatorTuneIn& operator=(const CCommunicatorTuneIn&) = delete;

    // The request line and host line of the path.
    static std::string RequestText(const TuneInDirectory& directory, const CQMString& path);

private:
    void Connect();
    void Send(const CQMString& path);
    // The body, up to its first zero byte.
    std::string Receive();
    void Disconnect();
    [[noreturn]] void Fail(const CQMString& text);
    void Note(const CQMString& text);
    CQMString ReceiveFailure(const char* error) const;

    const TuneInDirectory m_directory;
    SocketLink m_socket;
    CQMString m_sent;
    bool m_bSent = false;
};
