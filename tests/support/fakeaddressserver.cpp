/*
 * Plays an HTTP server that answers one request per link. Poll accepts a link, gathers input over
 * as many turns as the request needs, logs the request, and then sends the current reply and
 * closes. The reply and the silent flag are shared with the test under the mutex, while the link's
 * own state stays with the polling thread.
 */
#include "tests/support/fakeaddressserver.h"

#include "tests/support/fakehttpserver.h"
#include "tests/support/loopback.h"

namespace qmtest {
namespace {
constexpr std::int64_t kPollMicroseconds = 2000;
}  // namespace

FakeAddressServer::FakeAddressServer() {
    m_hListener = OpenLoopbackStream(m_address);
    if (m_hListener != platform::kNoSocket) m_pThread = std::make_unique<PollingThread>([this] { Poll(); });
}

FakeAddressServer::~FakeAddressServer() {
    m_pThread.reset();
    CloseLink();
    platform::CloseSocketHandle(m_hListener);
}

void FakeAddressServer::SetReply(std::string reply) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_reply = std::move(reply);
    m_bSilent = false;
}

void FakeAddressServer::GoSilent() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bSilent = true;
}

bool FakeAddressServer::WaitForRequest(std::string* request, int ms) {
    return m_requests.WaitForNext(request, ms);
}

bool FakeAddressServer::RequestComplete() const {
    return HttpRequestLength(std::string(m_input.begin(), m_input.end())) != 0;
}

void FakeAddressServer::Poll() {
    if (m_hLink == platform::kNoSocket) {
        m_hLink = AcceptWithin(m_hListener, kPollMicroseconds);
        m_input.clear();
        m_bAnswered = false;
        return;
    }
    if (!ReadWithin(m_hLink, m_input, kPollMicroseconds)) {
        CloseLink();
        return;
    }
    // On a silent link m_bAnswered keeps the same request from being logged again on every turn.
    if (m_bAnswered || !RequestComplete()) return;
    m_bAnswered = true;
    std::string reply;
    bool silent = false;
    {
        // Both settings are copied together, so the send runs without the mutex and SetReply need
        // not wait for it.
        std::lock_guard<std::mutex> lock(m_mutex);
        reply = m_reply;
        silent = m_bSilent;
    }
    // Logged before the reply leaves, so a client that has its answer can already find its request
    // here.
    m_requests.Add(std::string(m_input.begin(), m_input.end()));
    if (silent) return;
    SendAll(m_hLink, reply);
    CloseLink();
}

void FakeAddressServer::CloseLink() {
    platform::CloseSocketHandle(m_hLink);
    m_hLink = platform::kNoSocket;
}

std::string AddressReply(const std::string& dataLine) {
    return "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + dataLine + "\r\n";
}

}  // namespace qmtest
