/*
 * Plays the relay's end of a TCP link, which Poll takes through three phases on the polling
 * thread: accept a client, collect its request, then pass bytes both ways. m_hClient, m_bRequested
 * and m_hController together tell which phase the link is in, and CloseLinks puts it back to the
 * first. The test's side reaches in through the answer and the mode, both under the mutex, and
 * through the request log.
 */
#include "tests/support/fakerelay.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "tests/support/loopback.h"

namespace qmtest {
namespace {
constexpr std::int64_t kPollMicroseconds = 1000;

// Moves what one end holds to the other: false once the source has closed.
bool Pass(platform::SocketHandle from, platform::SocketHandle to) {
    std::vector<std::uint8_t> bytes;
    bool open = ReadWithin(from, bytes, kPollMicroseconds);
    // Bytes that arrived together with the close are still sent on before the close is reported. A
    // short send counts as a closed link.
    if (!bytes.empty() && platform::SendOnSocket(to, bytes.data(), static_cast<int>(bytes.size())) !=
                              static_cast<int>(bytes.size()))
        return false;
    return open;
}
}  // namespace

FakeRelay::FakeRelay(platform::SocketAddress controller)
    : m_controller(controller), m_answer(RelayChallenge("relay-challenge")) {
    m_hListener = OpenLoopbackStream(m_address);
    if (m_hListener != platform::kNoSocket) m_pThread = std::make_unique<PollingThread>([this] { Poll(); });
}

FakeRelay::~FakeRelay() {
    // The thread goes first, because Poll uses the handles closed below without a lock.
    m_pThread.reset();
    CloseLinks();
    platform::CloseSocketHandle(m_hListener);
}

void FakeRelay::SetAnswer(std::vector<std::uint8_t> answer) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answer = std::move(answer);
}

void FakeRelay::SetMode(Mode mode) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mode = mode;
}

bool FakeRelay::WaitForRequest(std::vector<std::uint8_t>* request, int ms) {
    return m_requests.WaitForNext(request, ms);
}

void FakeRelay::Poll() {
    if (m_hClient == platform::kNoSocket) {
        m_hClient = AcceptWithin(m_hListener, kPollMicroseconds);
        // Cleared here so that a new link never starts with bytes left over from the last one.
        m_input.clear();
        m_bRequested = false;
        return;
    }
    if (m_bRequested) {
        Forward();
        return;
    }
    if (!ReadWithin(m_hClient, m_input, kPollMicroseconds)) {
        CloseLinks();
        return;
    }
    if (m_input.size() >= kRequestSize) TakeRequest();
}

// The request is shown to the test only once its answer is on the wire.
void FakeRelay::TakeRequest() {
    m_bRequested = true;
    std::vector<std::uint8_t> answer;
    Mode mode;
    {
        // Copies are taken so that the mutex is not held while sending and connecting.
        std::lock_guard<std::mutex> lock(m_mutex);
        answer = m_answer;
        mode = m_mode;
    }
    if (mode == Mode::kForward) {
        platform::SendOnSocket(m_hClient, answer.data(), static_cast<int>(answer.size()));
        OpenController();
    }
    m_requests.Add(std::vector<std::uint8_t>(m_input.begin(), m_input.begin() + kRequestSize));
    if (mode == Mode::kRefuse) CloseLinks();
}

void FakeRelay::OpenController() {
    m_hController = platform::OpenStreamSocket();
    // Any failure here drops the client too, and the next Poll accepts again.
    if (m_hController == platform::kNoSocket || !platform::ConnectSocket(m_hController, m_controller) ||
        !platform::SetSocketNonBlocking(m_hController, true)) {
        CloseLinks();
        return;
    }
    // Whatever the client sent behind its request goes on to the controller.
    std::vector<std::uint8_t> rest(m_input.begin() + kRequestSize, m_input.end());
    // With 45 bytes read at once, 38 are the request and the last 7 go out here, ahead of anything
    // Forward passes on.
    if (!rest.empty()) platform::SendOnSocket(m_hController, rest.data(), static_cast<int>(rest.size()));
}

void FakeRelay::Forward() {
    if (m_hController == platform::kNoSocket) {
        // Silent: hold the link, read nothing.
        std::this_thread::sleep_for(std::chrono::microseconds(kPollMicroseconds));
        return;
    }
    if (!Pass(m_hClient, m_hController) || !Pass(m_hController, m_hClient)) CloseLinks();
}

void FakeRelay::CloseLinks() {
    platform::CloseSocketHandle(m_hClient);
    platform::CloseSocketHandle(m_hController);
    // Resetting the handles sends Poll back to accepting and keeps a second call from closing a
    // number the system has since reused.
    m_hClient = platform::kNoSocket;
    m_hController = platform::kNoSocket;
}

std::vector<std::uint8_t> RelayChallenge(const std::string& challenge) {
    std::vector<std::uint8_t> answer(32, 0);
    // Copying at most 31 characters keeps the last byte zero; "relay-challenge" has 15, so 17
    // zeros follow.
    std::copy_n(challenge.begin(), std::min<std::size_t>(challenge.size(), 31), answer.begin());
    return answer;
}

}  // namespace qmtest
