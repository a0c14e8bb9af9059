#include "drivers/netaudiodrv/tuneincommunicator.h"

#include <algorithm>
#include <string>

#include "common/safeurl.h"
#include "drivers/netaudiodrv/httpanswer.h"
#include "drivers/netaudiodrv/tuneinxml.h"
#include "platform/clock.h"
#include "platform/fdwait.h"
#include "platform/waitguard.h"
#include "varkel/links/resolveaddress.h"
#include "varkel/runtime/narrowtext.h"

namespace {
constexpr std::uint32_t kSliceMs = 5;

CQMString Text(const std::string& text) { return CQMString(text.c_str()); }
}  // namespace

CCommunicatorTuneIn::CCommunicatorTuneIn(const TuneInDirectory& directory, const CQMString& path, OpmlNodesTuneIn& nodes)
    : CTraceProducer(CQMString(".\\Service_TuneIn\\CommunicatorTuneIn")), m_directory(directory) {
    Send(path);
    const std::string body = Receive();
    try {
        BuildOpmlTuneIn(ParseXmlTuneIn(body.c_str()), nodes);
    } catch (const CQMString& failure) {
        Fail(failure);
    }
}

CCommunicatorTuneIn::~CCommunicatorTuneIn() {
    if (m_socket) Disconnect();
}

std::string CCommunicatorTuneIn::RequestText(const TuneInDirectory& directory, const CQMString& path) {
    const std::string host = NarrowText(directory.host);
    return "GET http://" + host + "/" + NarrowText(path) + "&partnerId=" + NarrowText(directory.partnerId) +
           "&serial=" + NarrowText(directory.serial) + " HTTP/1.1\r\nHost: " + host + "\r\n\r\n";
}

void CCommunicatorTuneIn::Fail(const CQMString& text) {
    Note(text);
    throw text;
}

void CCommunicatorTuneIn::Note(const CQMString& text) { Trace("%s", NarrowText(text).c_str()); }

void CCommunicatorTuneIn::Connect() {
    const std::string host = NarrowText(m_directory.host);
    platform::SocketAddress address;
    if (!ResolveAddress(host, address, kPort)) Fail(Text("Cannot resolve URL: " + host));
    m_socket = SocketLink(new CSocketQM(DottedAddress(address).c_str(), platform::HostPort(address), kConnectMs));
    Note(CQMString("Connecting to stream provider..."));
    if (m_socket->IsConnected())
        Note(CQMString("Connected to provider."));
    else
        Note(Text("Cannot connect to provider. " + NarrowText(m_socket->ErrorText())));
}

void CCommunicatorTuneIn::Send(const CQMString& path) {
    if (!m_socket || !m_socket->IsConnected()) Connect();
    if (!m_socket->IsConnected()) return;
    const std::string narrow = NarrowText(path);
    if (!IsSafeURL(narrow))
        Fail(Text("Sending request to provider failed: \"" + narrow + "\"\nError: the path holds a space or a control character."));
    const std::string request = RequestText(m_directory, path);
    if (!m_socket->Send(static_cast<int>(request.size()), request.data(), 1))
        Fail(Text("Sending request to provider failed: \"" + narrow + "\"\nError: " + NarrowText(m_socket->ErrorText())));
    m_sent = path;
    m_bSent = true;
    Note(Text("Request sent to provider: \"" + narrow + "\""));
}

CQMString CCommunicatorTuneIn::ReceiveFailure(const char* error) const {
    const std::string sent = m_bSent ? "\"" + NarrowText(m_sent) + "\"" : std::string("Invalid");
    return Text(std::string("Receiving response from provider failed.\nRequest sent: ") + sent + "\nError: " + error);
}

std::string CCommunicatorTuneIn::Receive() {
    CHttpAnswer answer;
    std::string timeout;
    // The wait is measured on the process clock in short real slices, so that a test's clock
    // decides when it has lasted too long.
    const std::uint32_t start = platform::TickCount();
    const platform::WaitGuard guard("directory answer");
    while (m_bSent && m_socket->IsConnected() && !answer.Complete()) {
        guard.Check();
        m_socket->FlushPending();
        if (platform::TickCount() - start >= kAnswerMs) {
            timeout = "Timeout (100 sec) waiting for directory response.";
            m_socket->Close("Timeout");
            break;
        }
        if (!platform::WaitReadableReal(m_socket->Handle(), kSliceMs)) continue;
        if (!m_socket->Receive(0)) break;
        try {
            answer.Add(reinterpret_cast<const char*>(m_socket->CopyBuffer()), static_cast<std::size_t>(m_socket->ReceivedCount()));
        } catch (const CQMString& failure) {
            const std::string header = answer.Header();
            if (header.substr(0, header.find("\r\n\r\n")).find("200 OK") != std::string::npos) Fail(failure);
            Fail(Text("Provider responded with error:\n\n" + NarrowText(failure)));
        }
    }
    const CQMString socketError = m_socket ? m_socket->ErrorText() : CQMString("");
    if (m_socket) Disconnect();
    if (!answer.Complete()) Fail(ReceiveFailure(timeout.empty() ? NarrowText(socketError).c_str() : timeout.c_str()));
    return answer.Body();
}

void CCommunicatorTuneIn::Disconnect() {
    m_socket->Close("Destructor");
    m_socket.reset();
    Note(CQMString("Disconnected from provider."));
}
