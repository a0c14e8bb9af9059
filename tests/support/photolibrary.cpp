/*
 * Answers a panel's picture requests on a fake controller: the tree at once, an image at once or
 * after a hold. Server registers handlers that share a Core, whose mutex guards the hold flag, the
 * queue of held requests and the log of image requests. Ending a hold affects later requests only;
 * those already queued wait for Release or DropHeld.
 */
#include "tests/support/photolibrary.h"

#include <algorithm>

namespace photolibrary {

using qmtest::WireRecord;

namespace {
constexpr std::int16_t kTreeRequest = 11016;
constexpr std::int16_t kTreeAnswer = 11017;
constexpr std::int16_t kImageRequest = 11054;
}  // namespace

Core::Core(qmtest::FakeController& controller, Album root, Picker pick)
    : m_controller(controller), m_root(std::move(root)), m_pick(std::move(pick)) {}

void Core::Hold(bool hold) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bHold = hold;
}

int Core::Release(int n) {
    std::vector<WireRecord> answers;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // With three held, Release(2) answers the two oldest, Release(5) answers three, and a
        // negative n takes them all.
        const int count = n < 0 ? static_cast<int>(m_held.size()) : std::min(n, static_cast<int>(m_held.size()));
        for (int i = 0; i < count; ++i) {
            const WireRecord& held = m_held[static_cast<std::size_t>(i)];
            // The picker runs at release, not at arrival, and under m_mutex, so it must not call
            // back into this Core: std::mutex is not recursive.
            answers.push_back(Image(held.senderId, m_pick({held.senderId, qmtest::Int32s(held)})));
        }
        m_held.erase(m_held.begin(), m_held.begin() + count);
    }
    // Sent after the lock is gone, so handlers and test calls need not wait for the send.
    if (!answers.empty()) m_controller.SendNow(qmtest::Frame(answers));
    return static_cast<int>(answers.size());
}

void Core::DropHeld() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_held.clear();
}

std::vector<Request> Core::Requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

int Core::Held() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_held.size());
}

std::vector<WireRecord> Core::AnswerTree(const WireRecord& request) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return {Tree(request.senderId, kTreeAnswer, m_root)};
}

std::vector<WireRecord> Core::AnswerImage(const WireRecord& request) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Logged before the hold is looked at, so Requests() also counts held and later dropped
    // images.
    m_requests.push_back({request.senderId, qmtest::Int32s(request)});
    if (m_bHold) {
        m_held.push_back(request);
        return {};
    }
    return {Image(request.senderId, m_pick(m_requests.back()))};
}

Server::Server(qmtest::FakeController& controller, Album root, std::vector<std::uint8_t> jpeg)
    : Server(controller, std::move(root), [jpeg = std::move(jpeg)](const Request&) { return jpeg; }) {}

Server::Server(qmtest::FakeController& controller, Album root, Picker pick)
    : m_controller(controller), m_pCore(std::make_shared<Core>(controller, std::move(root), std::move(pick))) {
    // The handlers capture this pointer by value instead of the Server, so a running one does not
    // depend on the Server's lifetime.
    std::shared_ptr<Core> core = m_pCore;
    controller.OnRequest(kTreeRequest, [core](const WireRecord& request) { return core->AnswerTree(request); });
    controller.OnRequest(kImageRequest, [core](const WireRecord& request) { return core->AnswerImage(request); });
}

// Answers still running keep the core alive; none start after this.
Server::~Server() {
    // Uses the controller by reference, so the controller must outlive the Server.
    m_controller.OnRequest(kTreeRequest, {});
    m_controller.OnRequest(kImageRequest, {});
}

}  // namespace photolibrary
